/*
 * Recomputes what a goal has been allocated from the list of allocations and compares it with the
 * amount the goal stores.
 */
#include "sparefold/goals/GoalLedger.h"

#include <ranges>

namespace sparefold {

Money GoalLedger::allocatedCents(std::string_view forGoal, std::span<const Allocation> in) {
  auto creditsOfGoal =
      in | std::views::filter([&](const Allocation& allocation) { return allocation.goalId() == forGoal; }) |
      std::views::transform(&Allocation::amountCents);
  return Money::sum(creditsOfGoal);
}

// A goal storing 500 cents against allocations of 300 and 100 is not consistent.
bool GoalLedger::isConsistent(const Goal& goal, std::span<const Allocation> allocations) {
  return goal.allocatedCents() == allocatedCents(goal.id(), allocations);
}

}  // namespace sparefold
