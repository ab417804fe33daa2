/*
 * Moves instants by local days and hours: an instant becomes a wall-clock time, its date or hour
 * is changed, and the calendar turns the result back into an instant. `dayAtHour` chains the other
 * two functions and has a fallback for each.
 */
#include "plans/CheckInDays.h"

namespace sparefold::checkin {
namespace {

absl::CivilSecond onDay(absl::CivilDay day, std::int64_t hour, std::int64_t minute, std::int64_t second) {
  return absl::CivilSecond(day.year(), day.month(), day.day(), hour, minute, second);
}

}  // namespace

std::optional<Instant> calendarDaysLater(Instant now, std::int64_t days, const UserCalendar& calendar) {
  auto wallClock = calendar.civilSecond(now);
  if (!wallClock) return std::nullopt;
  // Civil-day arithmetic carries into months and years: 31 January plus 1 is 1 February.
  absl::CivilDay laterDay = absl::CivilDay(*wallClock) + days;
  return calendar.instant(onDay(laterDay, wallClock->hour(), wallClock->minute(), wallClock->second()));
}

std::optional<Instant> atHour(Instant day, std::int64_t hour, const UserCalendar& calendar) {
  auto wallClock = calendar.civilSecond(day);
  if (!wallClock) return std::nullopt;
  return calendar.instant(onDay(absl::CivilDay(*wallClock), hour, 0, 0));
}

Instant dayAtHour(Instant now, std::int64_t days, std::int64_t hour, const UserCalendar& calendar) {
  Instant day = calendarDaysLater(now, days, calendar).value_or(now + static_cast<double>(days) * secondsPerDay);
  return atHour(day, hour, calendar).value_or(day);
}

}  // namespace sparefold::checkin
