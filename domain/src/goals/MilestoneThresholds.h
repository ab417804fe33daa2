#pragma once

#include <array>
#include <cstdint>

#include "sparefold/goals/MilestoneKind.h"
#include "sparefold/money/Money.h"
#include "sparefold/money/Saturating.h"

namespace sparefold {

// A milestone kind and its base threshold: whole units of money kept, or Diffs logged.
struct MilestoneThreshold {
  MilestoneKind kind;
  std::int64_t base;
};

// Ascending, as milestones are reached.
inline constexpr std::array<MilestoneThreshold, 3> moneyMilestones{{
    {MilestoneKind::kept100, 100},
    {MilestoneKind::kept500, 500},
    {MilestoneKind::kept1000, 1000},
}};
inline constexpr std::array<MilestoneThreshold, 4> countMilestones{{
    {MilestoneKind::tenDecisions, 10},
    {MilestoneKind::twentyFiveDecisions, 25},
    {MilestoneKind::fiftyDecisions, 50},
    {MilestoneKind::oneHundredDecisions, 100},
}};

// A money threshold in minor units of a currency whose whole unit is `unit`, clamped at the largest
// amount.
constexpr Money inMinorUnits(const MilestoneThreshold& threshold, Money unit) {
  return Money{saturatingMultiply(threshold.base, unit.cents)};
}

// A change of a total from `before` to `after` reaches `threshold` when it was below it and now is at
// or above it; a total that already stood at a threshold does not reach it again.
template <class Total>
constexpr bool reaches(Total before, Total threshold, Total after) {
  return before < threshold && threshold <= after;
}

}  // namespace sparefold
