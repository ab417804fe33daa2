#pragma once

#include <cstdint>

#include "sparefold/calendar/DayKey.h"
#include "sparefold/calendar/Instant.h"
#include "sparefold/calendar/MonthKey.h"
#include "sparefold/calendar/UserCalendar.h"
#include "sparefold/calendar/WeekKey.h"

namespace sparefold {

// The period keys of instants in the user's calendar, and arithmetic on day keys. Day arithmetic
// works on the civil date alone and never depends on a time zone. A key that does not parse (only
// possible from an absurd instant) gives fixed fallbacks: weekday 1, unchanged keys, 0 days, and
// the distant past for instants.
struct PeriodKeys {
  static DayKey dayKey(Instant instant, const UserCalendar& calendar);
  static WeekKey weekKey(Instant instant, const UserCalendar& calendar);
  static MonthKey monthKey(Instant instant, const UserCalendar& calendar);

  // 1 = Sunday … 7 = Saturday.
  static std::int64_t weekdayNumber(const DayKey& day);
  // 0 on the first day of the user's week … 6 on the last.
  static std::int64_t dayOffset(const DayKey& day, const UserCalendar& calendar);
  static DayKey startOfWeek(const DayKey& day, const UserCalendar& calendar);

  // The date `days` later (earlier when negative); the input unchanged when the result would leave
  // the years 1–9999.
  static DayKey addingDays(std::int64_t days, const DayKey& day);
  // The same day number `months` later, clamped to the end of a shorter month (31 January plus one
  // month is the last day of February); the input unchanged outside the years 1–9999.
  static DayKey addingMonths(std::int64_t months, const DayKey& day);
  // Days from `from` to `to`, negative when `to` is earlier.
  static std::int64_t daysBetween(const DayKey& from, const DayKey& to);

  // 12:00 local time on `day`.
  static Instant middayInstant(const DayKey& day, const UserCalendar& calendar);
  // A wall-clock time on a day of the user's calendar.
  struct LocalTime {
    DayKey of;
    std::int64_t hour;    // 0–23
    std::int64_t minute;  // 0–59
    UserCalendar calendar;
  };
  // That local time on that day, by the calendar's daylight-saving rule.
  static Instant instant(const LocalTime& time);
};

}  // namespace sparefold
