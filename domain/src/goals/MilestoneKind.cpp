#include "sparefold/goals/MilestoneKind.h"

#include <algorithm>

#include "goals/MajorUnit.h"
#include "goals/MilestoneThresholds.h"

namespace sparefold {

MilestoneAchievement fixedThresholdAchievement(MilestoneKind kind, std::int64_t minorUnitDigits,
                                               std::optional<std::string_view> currencyCode) {
  const auto money = std::ranges::find(moneyMilestones, kind, &MilestoneThreshold::kind);
  if (money != moneyMilestones.end()) {
    return MilestoneAchievement::kept(inMinorUnits(*money, majorUnit(minorUnitDigits, currencyCode)));
  }
  // A value outside the cases (only a cast makes one) has no threshold of its own.
  const auto count = std::ranges::find(countMilestones, kind, &MilestoneThreshold::kind);
  return MilestoneAchievement::decisions(count == countMilestones.end() ? 0 : count->base);
}

}  // namespace sparefold
