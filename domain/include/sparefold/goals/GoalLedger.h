#pragma once

#include <span>
#include <string_view>

#include "sparefold/goals/Allocation.h"
#include "sparefold/goals/Goal.h"
#include "sparefold/money/Money.h"

namespace sparefold {

// A goal's credited amount recomputed from the allocations, to check the amount the goal carries.
// Nothing here repairs a goal that disagrees.
struct GoalLedger {
  // The sum of every allocation to goal `forGoal`, whatever its mode or decision.
  static Money allocatedCents(std::string_view forGoal, std::span<const Allocation> in);
  // Whether the goal's own credited amount equals the sum of its allocations.
  static bool isConsistent(const Goal& goal, std::span<const Allocation> allocations);
};

}  // namespace sparefold
