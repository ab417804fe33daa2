#include "sparefold/totals/LedgerIndex.h"

#include <algorithm>

#include "sparefold/totals/Aggregator.h"
#include "sparefold/calendar/PeriodKeys.h"

namespace sparefold {
namespace {

// Days of the current week lie in [start, end); day keys compare as dates.
struct DayRange {
  DayKey start;
  DayKey end;
  [[nodiscard]] bool contains(const DayKey& day) const { return start <= day && day < end; }
};

}  // namespace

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

PeriodTotal<WeekKey> LedgerIndex::total(const WeekKey& week) const {
  auto found = weekTotals_.find(week);
  if (found != weekTotals_.end()) return found->second;
  return PeriodTotal<WeekKey>{.key = week, .diffCents = Money::zero, .decisionCount = 0, .byCategory = {}};
}

const std::vector<Decision>& LedgerIndex::decisions(const WeekKey& week) const {
  static const std::vector<Decision> none;
  auto found = decisionsByWeek_.find(week);
  return found == decisionsByWeek_.end() ? none : found->second;
}

std::vector<Decision> LedgerIndex::thisWeekDecisions(Instant now, const UserCalendar& calendar) const {
  WeekKey current = PeriodKeys::weekKey(now, calendar);
  DayKey start = PeriodKeys::startOfWeek(PeriodKeys::dayKey(now, calendar), calendar);
  DayRange thisWeeksDays{.start = start, .end = PeriodKeys::addingDays(7, start)};

  // Only weeks stored under another first weekday can hold strays.
  std::vector<const std::pair<const WeekKey, std::vector<Decision>>*> otherFirstWeekday;
  for (const auto& entry : decisionsByWeek_) {
    if (entry.first.firstWeekday != current.firstWeekday) otherFirstWeekday.push_back(&entry);
  }
  std::ranges::sort(otherFirstWeekday, {}, [](const auto* entry) { return entry->first; });

  std::vector<Decision> result = decisions(current);
  for (const auto* entry : otherFirstWeekday) {
    std::ranges::copy_if(entry->second, std::back_inserter(result),
                         [&](const Decision& decision) { return thisWeeksDays.contains(decision.dayKey()); });
  }
  return result;
}

PeriodTotal<WeekKey> LedgerIndex::thisWeek(Instant now, const UserCalendar& calendar) const {
  return Aggregator::total(PeriodKeys::weekKey(now, calendar), thisWeekDecisions(now, calendar));
}

}  // namespace sparefold
