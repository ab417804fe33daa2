#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "sparefold/goals/Milestone.h"
#include "sparefold/goals/MilestoneKind.h"
#include "sparefold/money/Money.h"

namespace sparefold {

// Which milestones a change of the user's totals has just crossed, and which comes next. The money
// thresholds here are fixed at 10 000, 50 000 and 100 000 minor units, whatever the currency
// (MilestoneTimeline scales them to the currency).
struct MilestoneEvaluator {
  // The totals before and after a change.
  struct Change {
    Money previousTotalDiffCents;
    Money currentTotalDiffCents;
    std::int64_t previousDecisionCount = 0;
    std::int64_t currentDecisionCount = 0;
  };

  // One milestone for each threshold the change reaches, money kinds first, each in ascending order,
  // holding the new total (not the threshold).
  [[nodiscard]] static std::vector<Milestone> newlyReached(const Change& change);
  // The first money milestone above the total; none from 100 000 minor units on.
  [[nodiscard]] static std::optional<MilestoneKind> nextMoneyMilestone(Money currentTotalDiffCents);
  // The first count milestone above the count; none from 100 Diffs on.
  [[nodiscard]] static std::optional<MilestoneKind> nextDecisionCountMilestone(std::int64_t currentDecisionCount);
};

}  // namespace sparefold
