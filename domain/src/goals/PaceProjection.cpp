/*
 * Projects a yearly amount from the median weekly total of the decisions that are not deleted, or
 * nothing when no weeks can be formed or the result is not positive.
 */
#include "sparefold/goals/PaceProjection.h"

#include <utility>

#include "goals/CompleteWeekTotals.h"
#include "sparefold/money/Saturating.h"

namespace sparefold {
namespace {

// A year is 52 weeks: 26 times a doubled median.
constexpr std::int64_t doubledMediansInYear = 26;

}  // namespace

std::optional<Money> PaceProjection::annualCents(const Inputs& inputs) {
  auto weeks = CompleteWeekTotals::since(inputs.trackingStartedAt, inputs.now, inputs.calendar);
  if (!weeks) return std::nullopt;
  for (const Decision& decision : inputs.decisions) {
    if (!decision.isDeleted()) weeks->add(decision.weekKey(), decision.diffCents());
  }
  // Middle weeks of 1000 and 1500 cents double to 2500, and 26 times that is 65000, with no
  // halving to round.
  const Money annual{saturatingMultiply(doubledMediansInYear, std::move(*weeks).doubledMedian())};
  if (annual <= Money::zero) return std::nullopt;
  return annual;
}

}  // namespace sparefold
