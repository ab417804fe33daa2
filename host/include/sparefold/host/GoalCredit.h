#pragma once

#include <expected>
#include <string>
#include <string_view>

#include "sparefold/documents/PersistedState.h"
#include "sparefold/host/CommandError.h"
#include "sparefold/host/HostSession.h"

namespace sparefold::host {

// Money a Diff kept, put towards a goal: by the check-in of a plan and by the window's Log a Diff.
struct GoalCredit {
  // Credits `amount` of Diff `decisionId` to the active goal `goalId`, through the credit limit (a Diff
  // gives no more than it kept); an error names the goal or the amount refused.
  static std::expected<Allocation, CommandError> forDiff(const HostSession& session, documents::PersistedState& state,
                                                         std::string_view goalId, Money amount,
                                                         const std::string& decisionId);
};

}  // namespace sparefold::host
