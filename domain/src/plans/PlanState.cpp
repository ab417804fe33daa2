/*
 * Derives a plan's state from its times and the given instant, and counts the spends still open.
 */
#include "sparefold/plans/PlanState.h"

#include <algorithm>

namespace sparefold {

PlanState PlanState::of(const Plan& plan, Instant now) {
  if (plan.answeredAt) return answered;
  // Must precede the check-in test, which would otherwise report expired spends as waiting. Other
  // kinds never expire.
  if (plan.kind == PlanKind::spend && now >= plan.expiresAt) return expired;
  if (now >= plan.checkInAt) return waiting;
  return scheduled;
}

std::int64_t PlanState::pendingSpendCount(std::span<const Plan> plans, Instant now) {
  return std::ranges::count_if(plans, [now](const Plan& plan) {
    PlanState state = of(plan, now);
    return plan.kind == PlanKind::spend && (state == scheduled || state == waiting);
  });
}

}  // namespace sparefold
