/*
 * Works out how far a goal has come and which decisions have credited it. The percentage and the
 * remainder need only two amounts, and both treat a negative allocated amount as nothing
 * allocated. The other functions match allocations by goal id and decision id.
 */
#include "sparefold/goals/GoalProgress.h"

#include <algorithm>
#include <string>
#include <unordered_set>

#include "goals/WideCents.h"

namespace sparefold {
namespace {

// Latest first, and the greater id first at equal instants (byte order of UTF-8 is code-point order).
bool isMoreRecent(const Decision* left, const Decision* right) {
  if (left->occurredAt() != right->occurredAt()) return left->occurredAt() > right->occurredAt();
  return left->id() > right->id();
}

// The set holds views, not copies, so the allocations must outlive it. Several credits from one
// decision leave a single id.
std::unordered_set<std::string_view> decisionIdsCreditedTo(std::string_view goalId,
                                                           std::span<const Allocation> allocations) {
  std::unordered_set<std::string_view> ids;
  for (const Allocation& allocation : allocations) {
    if (allocation.goalId() == goalId && allocation.decisionId()) ids.insert(*allocation.decisionId());
  }
  return ids;
}

}  // namespace

std::int64_t GoalProgress::percentComplete(Money allocatedCents, Money targetCents) {
  // This also keeps a zero target out of the division below.
  if (targetCents <= Money::zero || allocatedCents <= Money::zero) return 0;
  if (allocatedCents >= targetCents) return 100;
  // The product is taken in the wide type so that it cannot overflow 64 bits. Division rounds
  // down: 999 of 1000 gives 99, so 100 is shown only when the target is met.
  return static_cast<std::int64_t>(WideCents{allocatedCents.cents} * 100 / targetCents.cents);
}

Money GoalProgress::remainingCents(Money allocatedCents, Money targetCents) {
  const Money remaining = allocatedCents > Money::zero ? targetCents - allocatedCents : targetCents;
  // Past the target nothing remains: 1200 of 1000 gives -200, raised to 0.
  return std::max(remaining, Money::zero);
}

Money GoalProgress::creditedCents(std::string_view goalId, std::string_view decisionId,
                                  std::span<const Allocation> allocations) {
  Money credited = Money::zero;
  for (const Allocation& allocation : allocations) {
    if (allocation.goalId() == goalId && allocation.decisionId() == decisionId &&
        allocation.amountCents() > Money::zero) {
      credited = credited + allocation.amountCents();
    }
  }
  return credited;
}

std::vector<Decision> GoalProgress::recentDecisions(const RecentDecisionsInputs& inputs) {
  // A negative limit must not reach the cast to an unsigned size below, where it would become
  // huge.
  if (inputs.limit < 1) return {};
  const auto credited = decisionIdsCreditedTo(inputs.goalId, inputs.allocations);
  std::vector<const Decision*> candidates;
  for (const Decision& decision : inputs.decisions) {
    if (!decision.isDeleted() && credited.contains(decision.id())) candidates.push_back(&decision);
  }
  const auto kept = std::min(candidates.size(), static_cast<std::size_t>(inputs.limit));
  // Only the first `kept` places are put in order. Sorting pointers means that just the decisions
  // returned are copied.
  std::ranges::partial_sort(candidates, candidates.begin() + static_cast<std::ptrdiff_t>(kept), isMoreRecent);
  std::vector<Decision> recent;
  recent.reserve(kept);
  for (std::size_t i = 0; i < kept; ++i) recent.push_back(*candidates[i]);
  return recent;
}

}  // namespace sparefold
