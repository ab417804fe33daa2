#pragma once

#include <absl/time/time.h>

#include <optional>

namespace sparefold::platform {

// The session's time zone: TZ (a zone name, with or without a leading ":"), else /etc/localtime,
// with the daylight-saving rules of the system's tz database.
absl::TimeZone systemTimeZone();

// The first day of the week, 1 = Sunday … 7 = Saturday, as the session's LC_TIME locale gives it
// (LC_ALL, then LC_TIME, then LANG), the way desktop toolkits read it. Absent when that locale cannot
// be loaded or names no usable day; callers fall back to their own default.
[[nodiscard]] std::optional<int> systemFirstWeekdayNumber();

// The mapping behind systemFirstWeekdayNumber: glibc states the first weekday as a day number
// counted from a week origin given as a date (19971130, a Sunday, or 19971201, a Monday). Absent for a
// day number outside 1–7.
[[nodiscard]] std::optional<int> firstWeekdayNumber(unsigned weekOriginDate, int firstWeekdayFromOrigin);

}  // namespace sparefold::platform
