#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "sparefold/goals/Allocation.h"
#include "sparefold/ledger/Decision.h"
#include "sparefold/money/Money.h"

namespace sparefold {

// How far a goal stands and what fed it, from the amounts and records the caller holds.
struct GoalProgress {
  // What `recentDecisions` looks at: views of the caller's records for the call only.
  struct RecentDecisionsInputs {
    std::string_view goalId;
    std::span<const Decision> decisions;
    std::span<const Allocation> allocations;
    std::int64_t limit = 0;
  };

  // 0…100, rounded down, so that only a reached goal shows 100 (99.9 % shows 99). 0 for a target or a
  // credited amount of zero or less.
  [[nodiscard]] static std::int64_t percentComplete(Money allocatedCents, Money targetCents);
  // What is still missing, never negative. A credited amount of zero or less leaves the whole target.
  [[nodiscard]] static Money remainingCents(Money allocatedCents, Money targetCents);
  // What decision `decisionId` credited to goal `goalId`: its positive allocations to that goal,
  // clamped at the largest amount.
  [[nodiscard]] static Money creditedCents(std::string_view goalId, std::string_view decisionId,
                                           std::span<const Allocation> allocations);
  // The latest `limit` surviving decisions credited to the goal, latest first; at equal instants the
  // greater id first. Empty for a limit below 1.
  [[nodiscard]] static std::vector<Decision> recentDecisions(const RecentDecisionsInputs& inputs);
};

}  // namespace sparefold
