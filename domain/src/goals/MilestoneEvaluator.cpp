/*
 * Finds the milestones that a change of totals has just reached, and the next one still ahead.
 * Only a rise across a threshold counts, so a falling total reaches nothing. The lookups of the
 * next milestone take the first threshold above the current value and so depend on the ascending
 * order of the tables.
 */
#include "sparefold/goals/MilestoneEvaluator.h"

#include <algorithm>

#include "goals/MilestoneThresholds.h"

namespace sparefold {
namespace {

// The evaluator's money thresholds count a hundred minor units to the whole unit, whatever the currency.
constexpr Money fixedWholeUnit{100};

constexpr Money fixedMoneyThreshold(const MilestoneThreshold& threshold) {
  return inMinorUnits(threshold, fixedWholeUnit);
}

}  // namespace

// One change can reach several: from 9000 to 60000 cents it crosses 10000 and 50000, and both
// milestones carry the new total of 60000. Money milestones come before count milestones.
std::vector<Milestone> MilestoneEvaluator::newlyReached(const Change& change) {
  std::vector<Milestone> reached;
  for (const MilestoneThreshold& threshold : moneyMilestones) {
    if (reaches(change.previousTotalDiffCents, fixedMoneyThreshold(threshold), change.currentTotalDiffCents)) {
      reached.push_back({threshold.kind, MilestoneAchievement::kept(change.currentTotalDiffCents)});
    }
  }
  for (const MilestoneThreshold& threshold : countMilestones) {
    if (reaches(change.previousDecisionCount, threshold.base, change.currentDecisionCount)) {
      reached.push_back({threshold.kind, MilestoneAchievement::decisions(change.currentDecisionCount)});
    }
  }
  return reached;
}

// A total that stands at a threshold has passed it: 10000 cents gives kept500.
std::optional<MilestoneKind> MilestoneEvaluator::nextMoneyMilestone(Money currentTotalDiffCents) {
  auto next = std::ranges::find_if(moneyMilestones, [&](const MilestoneThreshold& threshold) {
    return currentTotalDiffCents < fixedMoneyThreshold(threshold);
  });
  if (next == moneyMilestones.end()) return std::nullopt;
  return next->kind;
}

std::optional<MilestoneKind> MilestoneEvaluator::nextDecisionCountMilestone(std::int64_t currentDecisionCount) {
  auto next = std::ranges::find_if(
      countMilestones, [&](const MilestoneThreshold& threshold) { return currentDecisionCount < threshold.base; });
  if (next == countMilestones.end()) return std::nullopt;
  return next->kind;
}

}  // namespace sparefold
