#include "sparefold/history/HistoryWeeks.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <unordered_map>
#include <utility>

#include "sparefold/calendar/PeriodKeys.h"
#include "sparefold/totals/Aggregator.h"

namespace sparefold {
namespace {

// The decisions of one stored week, in ledger order until the section is built.
struct StoredWeek {
  WeekKey key;
  std::vector<Decision*> decisions;
};

// Groups the non-deleted decisions under their stored week keys in one pass, weeks in order of first
// appearance.
std::vector<StoredWeek> storedWeeks(std::vector<Decision>& decisions) {
  std::vector<StoredWeek> weeks;
  std::unordered_map<WeekKey, std::size_t> positionOfWeek;
  for (Decision& decision : decisions) {
    if (decision.isDeleted()) continue;
    auto [entry, added] = positionOfWeek.try_emplace(decision.weekKey(), weeks.size());
    if (added) weeks.push_back(StoredWeek{.key = decision.weekKey(), .decisions = {}});
    weeks[entry->second].decisions.push_back(&decision);
  }
  return weeks;
}

// The user's calendar with weeks starting on the key's own first weekday; a key whose first weekday
// is no weekday keeps the user's.
UserCalendar calendarOfWeek(const WeekKey& key, const UserCalendar& calendar) {
  UserCalendar ofWeek = calendar;
  ofWeek.firstWeekday = makeWeekday(key.firstWeekday).value_or(calendar.firstWeekday);
  return ofWeek;
}

// 12:00 on the first day of the week that holds the week's latest day, counted as the key counts weeks.
Instant weekStartOf(const WeekKey& key, const DayKey& latestDay, const UserCalendar& calendar) {
  UserCalendar ofWeek = calendarOfWeek(key, calendar);
  return PeriodKeys::middayInstant(PeriodKeys::startOfWeek(latestDay, ofWeek), ofWeek);
}

HistoryWeekSection sectionOf(StoredWeek& week, const UserCalendar& calendar) {
  // Sums follow ledger order, as every period total's do.
  PeriodTotal<WeekKey> total = Aggregator::total(week.key, week.decisions);
  std::ranges::stable_sort(week.decisions, std::greater<>{}, &Decision::occurredAt);
  Instant weekStart = weekStartOf(week.key, week.decisions.front()->dayKey(), calendar);
  std::vector<Decision> newestFirst;
  newestFirst.reserve(week.decisions.size());
  for (Decision* decision : week.decisions) newestFirst.push_back(std::move(*decision));
  return HistoryWeekSection{.total = std::move(total), .decisions = std::move(newestFirst), .weekStart = weekStart};
}

}  // namespace

std::vector<HistoryWeekSection> HistoryWeeks::sections(std::vector<Decision> decisions, [[maybe_unused]] Instant now,
                                                       const UserCalendar& calendar) {
  std::vector<StoredWeek> weeks = storedWeeks(decisions);
  std::ranges::sort(weeks, std::greater<>{}, &StoredWeek::key);
  std::vector<HistoryWeekSection> sections;
  sections.reserve(weeks.size());
  for (StoredWeek& week : weeks) sections.push_back(sectionOf(week, calendar));
  return sections;
}

}  // namespace sparefold
