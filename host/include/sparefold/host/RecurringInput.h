#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>

#include "sparefold/documents/PersistedState.h"
#include "sparefold/host/CommandError.h"
#include "sparefold/host/HostSession.h"
#include "sparefold/recurrence/RecurringRule.h"

namespace sparefold::host {

// A recurring cost the user cut, as typed in `sparefold recurring add` or in the window's Recurring
// Diffs page: what it cost each period before and what it costs now.
struct RecurringInput {
  static constexpr std::int64_t defaultPeriods = 12;

  std::string label;
  std::string previous;
  std::string now;                                    // the cost per period after the cut
  std::optional<std::string> every = std::nullopt;    // weekly, monthly or annual; monthly when left out
  std::optional<std::string> periods = std::nullopt;  // how many periods; 12 when left out
  std::optional<std::string> starts = std::nullopt;   // YYYY-MM-DD; today when left out
  std::optional<std::string> category = std::nullopt;

  // A rule ended, with the periods that became Diffs before it ended.
  struct Ended {
    RecurringRule rule;
    std::int64_t periodsKept;
  };

  // The new rule, or the one-line reason naming the value refused; nothing is written.
  [[nodiscard]] std::expected<RecurringRule, CommandError> rule(const HostSession& session) const;

  // Adds the rule to the ledger (its elapsed periods become Diffs at once); nothing written on an error.
  [[nodiscard]] std::expected<RecurringRule, CommandError> add(const HostSession& session) const;

  // Ends rule `id`: the Diffs of the periods that have elapsed, today's included, stay; no later
  // period becomes one. Refused, with nothing written, for a rule that is not there or has ended.
  [[nodiscard]] static std::expected<Ended, CommandError> end(const HostSession& session, const std::string& id);

  // The periods of `rule` turned into Diffs so far, those since deleted included.
  [[nodiscard]] static std::int64_t periodsKept(const documents::PersistedState& state, const RecurringRule& rule);
};

}  // namespace sparefold::host
