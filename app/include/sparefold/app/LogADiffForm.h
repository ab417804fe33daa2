#pragma once

#include <array>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "sparefold/calendar/Instant.h"
#include "sparefold/calendar/UserCalendar.h"
#include "sparefold/documents/LockFile.h"
#include "sparefold/host/DiffInput.h"
#include "sparefold/host/HostSession.h"
#include "sparefold/ledger/Decision.h"

namespace sparefold::app {

// What the Log a Diff dialog holds, without a display: the values as the user typed them. Saving reads
// them exactly as `sparefold log` reads its command line and writes the Diff as it does, whole or not
// at all.
struct LogADiffForm {
  enum class Kind { skipped, spentLess, swapped };

  // The categories the receipts have art for; a Diff may also have none.
  static constexpr std::array<std::string_view, 5> categories{"coffee", "dining", "shopping", "transportation",
                                                              "entertainment"};

  // A goal the Diff may credit: an active one, shown by its name.
  struct GoalChoice {
    std::string id;
    std::string name;
    friend bool operator==(const GoalChoice&, const GoalChoice&) = default;
  };

  // Where the Diff is written, and when "now" is. While the app lock is on, a Diff is written only
  // by a window opened with the passcode for the lock as it still is (`unlockedWith`).
  struct Ledger {
    std::filesystem::path folder;
    std::filesystem::path preferencesFile;
    Instant now;
    UserCalendar calendar;
    std::optional<documents::LockFile> unlockedWith = std::nullopt;
  };

  // Why nothing was written: the field refused ("amount", "actual", "swap", "to", "category",
  // "confidence", "at", "goal", or "ledger" when the documents themselves are in the way) and the
  // domain's words for it.
  struct FieldError {
    std::string field;
    std::string problem;
    // The domain's "FIELD: what is wrong" split in two; an error naming no field is the ledger's.
    [[nodiscard]] static FieldError of(const host::CommandError& error);
    friend bool operator==(const FieldError&, const FieldError&) = default;
  };

  std::string amount;  // what it would have cost; for a swap, the price of the option first considered
  Kind kind = Kind::skipped;
  std::string actual = {};          // what was spent (spent less), or the price of the option chosen (swapped)
  std::string consideredName = {};  // swapped: the option first considered
  std::string chosenName = {};      // swapped: the option chosen instead
  std::optional<std::string> category = std::nullopt;
  std::string label = {};
  std::string note = {};
  std::optional<std::string> confidence = std::nullopt;  // certain, likely or considering
  std::optional<std::string> at = std::nullopt;          // when it happened; now when left out
  std::optional<std::string> goalId = std::nullopt;      // the goal to credit with all it kept

  // The values as `sparefold log` takes them.
  [[nodiscard]] host::DiffInput input() const;

  // The Diff the values make, read as `session` reads amounts and times; nothing is written.
  [[nodiscard]] std::expected<Decision, FieldError> decision(const host::HostSession& session) const;

  // Writes the Diff (and its credit) to the ledger; nothing is written on any error.
  [[nodiscard]] std::expected<Decision, FieldError> save(const Ledger& ledger) const;
};

}  // namespace sparefold::app
