/*
 * Checks that the credits drawn from one decision do not add up to more than its Diff.
 */
#include "sparefold/goals/AllocationPolicy.h"

#include <ranges>

namespace sparefold {

std::expected<void, AllocationPolicy::ValidationError> AllocationPolicy::validate(const Allocation& candidate,
                                                                                  std::span<const Allocation> existing,
                                                                                  const Decision& decision) {
  if (candidate.decisionId() != decision.id()) return {};
  auto creditsOfDecision =
      existing |
      std::views::filter([&](const Allocation& allocation) { return allocation.decisionId() == decision.id(); }) |
      std::views::transform(&Allocation::amountCents);
  // Using the Diff up exactly is allowed: with 300 of 500 cents credited, 200 more passes and 201
  // fails. `existing` must not already hold the candidate, or its amount counts twice.
  if (Money::sum(creditsOfDecision) + candidate.amountCents() > decision.diffCents()) {
    return std::unexpected(ValidationError::exceedsDecisionDiff);
  }
  return {};
}

}  // namespace sparefold
