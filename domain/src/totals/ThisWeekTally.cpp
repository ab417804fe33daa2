/*
 * Collects copies of the current week's decisions one at a time, keeping those stored under its
 * key apart from strays, and totals them on request.
 */
#include "sparefold/totals/ThisWeekTally.h"

#include <algorithm>

#include "sparefold/totals/Aggregator.h"

namespace sparefold {

void ThisWeekTally::add(const Decision& decision) {
  if (decision.isDeleted()) return;
  if (decision.weekKey() == week_.key) {
    counted_.push_back(decision);
  } else if (week_.hasStray(decision)) {
    strays_.push_back(decision);
  }
}

PeriodTotal<WeekKey> ThisWeekTally::total() const {
  std::vector<const Decision*> inOrder;
  inOrder.reserve(counted_.size() + strays_.size());
  for (const Decision& decision : counted_) inOrder.push_back(&decision);
  std::vector<const Decision*> strays;
  for (const Decision& decision : strays_) strays.push_back(&decision);
  // Strays follow the week's own decisions, by week key; the stable sort keeps those of one week
  // in the order they were added, as LedgerIndex::thisWeekDecisions does.
  std::ranges::stable_sort(strays, {}, [](const Decision* stray) { return stray->weekKey(); });
  inOrder.insert(inOrder.end(), strays.begin(), strays.end());
  return Aggregator::total(week_.key, inOrder);
}

}  // namespace sparefold
