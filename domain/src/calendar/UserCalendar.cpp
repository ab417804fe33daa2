#include "sparefold/calendar/UserCalendar.h"

#include <string>

namespace sparefold {

std::optional<UserCalendar> UserCalendar::inZone(std::string_view zoneName, Weekday firstWeekday) {
  absl::TimeZone zone;
  if (!absl::LoadTimeZone(std::string(zoneName), &zone)) return std::nullopt;
  return UserCalendar{.timeZone = zone, .firstWeekday = firstWeekday};
}

absl::CivilSecond UserCalendar::civilSecond(Instant instant) const { return timeZone.At(instant.toTime()).cs; }

Instant UserCalendar::instant(absl::CivilSecond wallClock) const {
  absl::TimeZone::TimeInfo resolved = timeZone.At(wallClock);
  bool skipped = resolved.kind == absl::TimeZone::TimeInfo::SKIPPED;
  return Instant::fromTime(skipped ? resolved.trans : resolved.pre);
}

}  // namespace sparefold
