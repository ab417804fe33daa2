/*
 * Lets tests write zones, instants and day keys briefly and read them in failure messages. The
 * PrintTo overloads stand in the keys' own namespace because GoogleTest finds them by
 * argument-dependent lookup. The builders that take text throw on a bad one, so a mistyped fixture
 * stops the test.
 */
#pragma once

#include <absl/time/civil_time.h>
#include <absl/time/time.h>

#include <ostream>
#include <stdexcept>
#include <string>

#include "sparefold/calendar/DayKey.h"
#include "sparefold/calendar/Instant.h"
#include "sparefold/calendar/UserCalendar.h"
#include "sparefold/calendar/WeekKey.h"

namespace sparefold {

// Readable failure messages for keys.
inline void PrintTo(const DayKey& key, std::ostream* out) { *out << key.value(); }
inline void PrintTo(const WeekKey& key, std::ostream* out) { *out << key.description(); }
inline void PrintTo(const Instant& instant, std::ostream* out) {
  *out << absl::FormatTime("%Y-%m-%dT%H:%M:%E*SZ", instant.toTime(), absl::UTCTimeZone());
}

}  // namespace sparefold

namespace sparefold::testing {

inline UserCalendar calendar(const std::string& zone, Weekday firstWeekday = Weekday::sunday) {
  auto loaded = UserCalendar::inZone(zone, firstWeekday);
  if (!loaded) throw std::invalid_argument("unknown zone " + zone);
  return *loaded;
}

// The instant of a UTC wall-clock time, independent of any user calendar.
inline Instant utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  // CivilSecond normalises fields that are out of range instead of refusing them: month 13 becomes
  // January of the next year.
  return Instant::fromTime(
      absl::FromCivil(absl::CivilSecond(year, month, day, hour, minute, second), absl::UTCTimeZone()));
}

inline DayKey day(const std::string& text) {
  auto key = DayKey::parse(text);
  if (!key) throw std::invalid_argument("invalid day key " + text);
  return *key;
}

}  // namespace sparefold::testing
