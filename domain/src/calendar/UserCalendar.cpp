#include "sparefold/calendar/UserCalendar.h"

#include <cmath>
#include <string>

namespace sparefold {

std::optional<UserCalendar> UserCalendar::inZone(std::string_view zoneName, Weekday firstWeekday) {
  absl::TimeZone zone;
  if (!absl::LoadTimeZone(std::string(zoneName), &zone)) return std::nullopt;
  return UserCalendar{.timeZone = zone, .firstWeekday = firstWeekday};
}

// Beyond the 64-bit range of seconds the time library holds a time as infinitely far away, and such a
// time gives an infinite instant back.
std::optional<absl::CivilSecond> UserCalendar::civilSecond(Instant instant) const {
  absl::Time time = instant.toTime();
  if (time == absl::InfiniteFuture() || time == absl::InfinitePast()) return std::nullopt;
  return timeZone.At(time).cs;
}

std::optional<Instant> UserCalendar::instant(absl::CivilSecond wallClock) const {
  absl::TimeZone::TimeInfo resolved = timeZone.At(wallClock);
  bool skipped = resolved.kind == absl::TimeZone::TimeInfo::SKIPPED;
  Instant found = Instant::fromTime(skipped ? resolved.trans : resolved.pre);
  if (!std::isfinite(found.secondsSinceReferenceDate)) return std::nullopt;
  return found;
}

}  // namespace sparefold
