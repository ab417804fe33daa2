#pragma once

#include <absl/time/civil_time.h>
#include <absl/time/time.h>

#include <optional>
#include <string_view>

#include "sparefold/calendar/Instant.h"
#include "sparefold/calendar/Weekday.h"

namespace sparefold {

// The user's calendar: the Gregorian calendar in their time zone, with their first day of the week.
// Every day, week and month bucketing goes through it. Callers build it from the session's settings
// (the platform layer reads the system zone and first weekday); the domain never reads them itself.
struct UserCalendar {
  absl::TimeZone timeZone = absl::UTCTimeZone();
  Weekday firstWeekday = Weekday::sunday;

  // The calendar in the tz database zone `zoneName` ("Europe/Berlin"), or absent when the system
  // does not know that zone.
  [[nodiscard]] static std::optional<UserCalendar> inZone(std::string_view zoneName, Weekday firstWeekday);

  // The local wall-clock second of `instant` in this calendar's zone. Absent for an instant that no
  // calendar can place: one more than 2^63 seconds (about 9.2e18 s, 292 billion years) away from 1970.
  [[nodiscard]] std::optional<absl::CivilSecond> civilSecond(Instant instant) const;
  // The instant at local time `wallClock`: when a daylight-saving gap skips it, the first instant after
  // the gap; when an overlap repeats it, the first of the two. Absent when that instant lies beyond the
  // range above.
  [[nodiscard]] std::optional<Instant> instant(absl::CivilSecond wallClock) const;

  friend bool operator==(const UserCalendar&, const UserCalendar&) = default;
};

}  // namespace sparefold
