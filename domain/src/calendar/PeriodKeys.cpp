#include "sparefold/calendar/PeriodKeys.h"

#include <algorithm>

namespace sparefold {
namespace {

// Stored instants are any JSON number; one that no calendar can place (1e300, say) is pinned to a
// distant year, after or before every key by its sign. Its keys never parse, like those of every year
// past 9999.
constexpr std::int64_t farthestYear = 1'000'000'000;

CivilDate localDate(Instant instant, const UserCalendar& calendar) {
  auto wallClock = calendar.civilSecond(instant);
  if (!wallClock) return CivilDate{.year = instant.secondsSinceReferenceDate < 0 ? -farthestYear : farthestYear};
  absl::CivilDay day(*wallClock);
  return CivilDate{.year = day.year(), .month = day.month(), .day = day.day()};
}

// The first day of the week that holds `epochDay`, for weeks starting on `firstWeekday`.
std::int64_t weekStart(std::int64_t epochDay, Weekday firstWeekday) {
  return epochDay - CivilDate::floorMod(CivilDate::weekdayNumber(epochDay) - rawValue(firstWeekday), 7);
}

}  // namespace

DayKey PeriodKeys::dayKey(Instant instant, const UserCalendar& calendar) {
  return DayKey::of(localDate(instant, calendar));
}

MonthKey PeriodKeys::monthKey(Instant instant, const UserCalendar& calendar) {
  CivilDate date = localDate(instant, calendar);
  return MonthKey::of({.year = date.year, .month = date.month});
}

WeekKey PeriodKeys::weekKey(Instant instant, const UserCalendar& calendar) {
  std::int64_t start = weekStart(localDate(instant, calendar).epochDay(), calendar.firstWeekday);
  // A week belongs to the year of its last day, so the week holding 1 January is that year's week 1.
  std::int64_t isoYear = CivilDate::fromEpochDay(start + 6).year;
  std::int64_t firstWeekStart =
      weekStart(CivilDate{.year = isoYear, .month = 1, .day = 1}.epochDay(), calendar.firstWeekday);
  return WeekKey{
      .isoYear = isoYear, .isoWeek = 1 + (start - firstWeekStart) / 7, .firstWeekday = rawValue(calendar.firstWeekday)};
}

std::int64_t PeriodKeys::weekdayNumber(const DayKey& day) {
  auto epochDay = day.epochDay();
  return epochDay ? CivilDate::weekdayNumber(*epochDay) : 1;
}

std::int64_t PeriodKeys::dayOffset(const DayKey& day, const UserCalendar& calendar) {
  return CivilDate::floorMod(weekdayNumber(day) - rawValue(calendar.firstWeekday), 7);
}

DayKey PeriodKeys::startOfWeek(const DayKey& day, const UserCalendar& calendar) {
  return addingDays(-dayOffset(day, calendar), day);
}

DayKey PeriodKeys::addingDays(std::int64_t days, const DayKey& day) {
  auto from = day.epochDay();
  std::int64_t to = 0;
  if (!from || __builtin_add_overflow(*from, days, &to) || to < DayKey::firstEpochDay || to > DayKey::lastEpochDay) {
    return day;
  }
  return DayKey::of(CivilDate::fromEpochDay(to));
}

DayKey PeriodKeys::addingMonths(std::int64_t months, const DayKey& day) {
  auto date = day.components();
  std::int64_t monthIndex = 0;
  if (!date || __builtin_add_overflow(date->monthIndex(), months, &monthIndex)) return day;
  CivilDate month = CivilDate::firstDayOfMonth(monthIndex);
  if (month.year < 1 || month.year > 9999) return day;
  month.day = std::min(date->day, CivilDate::daysInMonth(month.year, month.month));
  return DayKey::of(month);
}

std::int64_t PeriodKeys::daysBetween(const DayKey& from, const DayKey& to) {
  auto fromDay = from.epochDay();
  auto toDay = to.epochDay();
  return fromDay && toDay ? *toDay - *fromDay : 0;
}

Instant PeriodKeys::middayInstant(const DayKey& day, const UserCalendar& calendar) {
  return instant({.of = day, .hour = 12, .minute = 0, .calendar = calendar});
}

Instant PeriodKeys::instant(const LocalTime& time) {
  auto date = time.of.components();
  if (!date) return Instant::distantPast();
  absl::CivilSecond wallClock(date->year, date->month, date->day, time.hour, time.minute, 0);
  return time.calendar.instant(wallClock).value_or(Instant::distantPast());
}

}  // namespace sparefold
