/*
 * Condenses a list of decisions into a count, a total and a number of weeks in one pass that skips
 * deleted ones.
 */
#include "sparefold/history/HistoryRecap.h"

#include <unordered_set>

namespace sparefold {

HistoryRecap HistoryRecap::make(std::span<const Decision> from) {
  std::unordered_set<WeekKey> weeks;
  HistoryRecap recap;
  for (const Decision& decision : from) {
    if (decision.isDeleted()) continue;
    // Keys repeat within a week; the set keeps one of each.
    weeks.insert(decision.weekKey());
    ++recap.decisionCount;
    recap.totalKept = recap.totalKept + decision.diffCents();
  }
  recap.weekCount = std::ssize(weeks);
  return recap;
}

}  // namespace sparefold
