/*
 * Groups a ledger's surviving decisions by their stored week key and totals each week once, on
 * construction, so that later lookups need no summing. The current week is different: decisions
 * stored under another first weekday may belong to it too, so it is gathered and summed on each
 * call. thisWeekOf() answers from a plain span, without building an index.
 */
#include "sparefold/totals/LedgerIndex.h"

#include <algorithm>

#include "sparefold/calendar/PeriodKeys.h"
#include "sparefold/totals/Aggregator.h"
#include "sparefold/totals/CurrentWeek.h"
#include "sparefold/totals/ThisWeekTally.h"

namespace sparefold {
LedgerIndex::LedgerIndex(std::vector<Decision> decisions) {
  for (Decision& decision : decisions) {
    if (decision.isDeleted()) continue;
    WeekKey week = decision.weekKey();
    decisionsByWeek_[week].push_back(std::move(decision));
  }
  weekTotals_.reserve(decisionsByWeek_.size());
  for (const auto& [week, weekDecisions] : decisionsByWeek_) {
    weekTotals_.emplace(week, Aggregator::total(week, weekDecisions));
  }
}

// A week without decisions gets a zero total under the key asked for, so callers need no check for
// absence.
PeriodTotal<WeekKey> LedgerIndex::total(const WeekKey& week) const {
  auto found = weekTotals_.find(week);
  if (found != weekTotals_.end()) return found->second;
  return PeriodTotal<WeekKey>{.key = week, .diffCents = Money::zero, .decisionCount = 0, .byCategory = {}};
}

// The reference points into the index, or to one shared empty list when the week is unknown.
const std::vector<Decision>& LedgerIndex::decisions(const WeekKey& week) const {
  static const std::vector<Decision> none;
  auto found = decisionsByWeek_.find(week);
  return found == decisionsByWeek_.end() ? none : found->second;
}

std::vector<Decision> LedgerIndex::thisWeekDecisions(Instant now, const UserCalendar& calendar) const {
  const CurrentWeek week = CurrentWeek::of(now, calendar);

  // Only weeks stored under another first weekday can hold strays.
  std::vector<const std::pair<const WeekKey, std::vector<Decision>>*> otherFirstWeekday;
  for (const auto& entry : decisionsByWeek_) {
    if (entry.first.firstWeekday != week.key.firstWeekday) otherFirstWeekday.push_back(&entry);
  }
  // Sorting by week key makes the order of the strays independent of the map's iteration order.
  std::ranges::sort(otherFirstWeekday, {}, [](const auto* entry) { return entry->first; });

  // Starts from a copy of the week's own decisions; strays are appended, so the index itself never
  // changes.
  std::vector<Decision> result = decisions(week.key);
  for (const auto* entry : otherFirstWeekday) {
    std::ranges::copy_if(entry->second, std::back_inserter(result),
                         [&](const Decision& decision) { return week.hasStray(decision); });
  }
  return result;
}

// Summed afresh, since the total kept in weekTotals_ leaves out the strays.
PeriodTotal<WeekKey> LedgerIndex::thisWeek(Instant now, const UserCalendar& calendar) const {
  return Aggregator::total(PeriodKeys::weekKey(now, calendar), thisWeekDecisions(now, calendar));
}

PeriodTotal<WeekKey> LedgerIndex::thisWeekOf(std::span<const Decision> ledger, Instant now,
                                             const UserCalendar& calendar) {
  ThisWeekTally tally(now, calendar);
  for (const Decision& decision : ledger) tally.add(decision);
  return tally.total();
}

}  // namespace sparefold
