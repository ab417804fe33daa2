#pragma once

#include <expected>
#include <optional>
#include <string>

#include "sparefold/host/CommandError.h"
#include "sparefold/host/HostSession.h"
#include "sparefold/ledger/Decision.h"

namespace sparefold::host {

// A Diff as the user types it, in `sparefold log` or in the window's dialog: every value as text, read
// the way the session reads amounts and times, and made into a Diff by the ledger's own rules.
struct DiffInput {
  std::string amount;                                // what it would have cost
  std::optional<std::string> actual = std::nullopt;  // what was spent; nothing when left out
  std::optional<std::string> category = std::nullopt;
  std::optional<std::string> label = std::nullopt;
  std::optional<std::string> note = std::nullopt;
  std::optional<std::string> confidence = std::nullopt;  // certain, likely or considering
  // The dearer option first considered and the one chosen, each "NAME=PRICE"; both or neither.
  std::optional<std::string> swap = std::nullopt;
  std::optional<std::string> to = std::nullopt;
  std::optional<std::string> at = std::nullopt;  // when it happened; now when left out

  // The new Diff, or the one-line reason naming the value that was refused ("amount: ...").
  [[nodiscard]] std::expected<Decision, CommandError> decision(const HostSession& session) const;
};

}  // namespace sparefold::host
