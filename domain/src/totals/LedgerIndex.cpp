#include "sparefold/totals/LedgerIndex.h"

#include <algorithm>

#include "sparefold/calendar/PeriodKeys.h"
#include "sparefold/totals/Aggregator.h"

namespace sparefold {
namespace {

// Days of the current week lie in [start, end); day keys compare as dates.
struct DayRange {
  DayKey start;
  DayKey end;
  [[nodiscard]] bool contains(const DayKey& day) const { return start <= day && day < end; }
};

// The week of `now` in the user's calendar: the decisions stored under its key count in it, and so do
// the strays stored under another first weekday whose day lies in its seven days (decisions logged
// before the user changed the first day of the week).
struct CurrentWeek {
  WeekKey key;
  DayRange days;

  static CurrentWeek of(Instant now, const UserCalendar& calendar) {
    DayKey start = PeriodKeys::startOfWeek(PeriodKeys::dayKey(now, calendar), calendar);
    return CurrentWeek{.key = PeriodKeys::weekKey(now, calendar),
                       .days = DayRange{.start = start, .end = PeriodKeys::addingDays(7, start)}};
  }

  [[nodiscard]] bool hasStray(const Decision& decision) const {
    return decision.weekKey().firstWeekday != key.firstWeekday && days.contains(decision.dayKey());
  }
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
  const CurrentWeek week = CurrentWeek::of(now, calendar);

  // Only weeks stored under another first weekday can hold strays.
  std::vector<const std::pair<const WeekKey, std::vector<Decision>>*> otherFirstWeekday;
  for (const auto& entry : decisionsByWeek_) {
    if (entry.first.firstWeekday != week.key.firstWeekday) otherFirstWeekday.push_back(&entry);
  }
  std::ranges::sort(otherFirstWeekday, {}, [](const auto* entry) { return entry->first; });

  std::vector<Decision> result = decisions(week.key);
  for (const auto* entry : otherFirstWeekday) {
    std::ranges::copy_if(entry->second, std::back_inserter(result),
                         [&](const Decision& decision) { return week.hasStray(decision); });
  }
  return result;
}

PeriodTotal<WeekKey> LedgerIndex::thisWeek(Instant now, const UserCalendar& calendar) const {
  return Aggregator::total(PeriodKeys::weekKey(now, calendar), thisWeekDecisions(now, calendar));
}

PeriodTotal<WeekKey> LedgerIndex::thisWeekOf(std::span<const Decision> ledger, Instant now,
                                             const UserCalendar& calendar) {
  const CurrentWeek week = CurrentWeek::of(now, calendar);
  std::vector<const Decision*> counted;
  std::vector<const Decision*> strays;
  for (const Decision& decision : ledger) {
    if (decision.isDeleted()) continue;
    if (decision.weekKey() == week.key) {
      counted.push_back(&decision);
    } else if (week.hasStray(decision)) {
      strays.push_back(&decision);
    }
  }
  // In the index's order, strays ascending by their stored week key: sums saturate, so the order can show.
  std::ranges::stable_sort(strays, {}, [](const Decision* stray) { return stray->weekKey(); });
  counted.insert(counted.end(), strays.begin(), strays.end());
  return Aggregator::total(week.key, counted);
}

}  // namespace sparefold
