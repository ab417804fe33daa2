#include "sparefold/plans/PlanState.h"

#include <algorithm>

#include "sparefold/json/CaseNames.h"

namespace sparefold {

PlanState PlanState::of(const Plan& plan, Instant now) {
  if (plan.answeredAt) return answered;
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

namespace json {
namespace {

constexpr CaseNames<PlanState::Case, 4> stateNames{{
    {PlanState::Case::scheduled, "scheduled"},
    {PlanState::Case::waiting, "waiting"},
    {PlanState::Case::answered, "answered"},
    {PlanState::Case::expired, "expired"},
}};

}  // namespace

std::expected<PlanState, DecodeError> Codec<PlanState>::decode(const Value& value) {
  auto decoded = decodeCaseName(value, "PlanState", stateNames);
  if (!decoded) return std::unexpected(std::move(decoded.error()));
  return PlanState(*decoded);
}

void Codec<PlanState>::encode(Writer& writer, PlanState state) { encodeCaseName(writer, state.value(), stateNames); }

}  // namespace json
}  // namespace sparefold
