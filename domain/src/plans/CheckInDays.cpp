#include "plans/CheckInDays.h"

namespace sparefold::checkin {
namespace {

absl::CivilSecond onDay(absl::CivilDay day, std::int64_t hour, std::int64_t minute, std::int64_t second) {
  return absl::CivilSecond(day.year(), day.month(), day.day(), hour, minute, second);
}

}  // namespace

Instant dayAtHour(Instant now, std::int64_t days, std::int64_t hour, const UserCalendar& calendar) {
  absl::CivilSecond wallClock = calendar.civilSecond(now);
  absl::CivilSecond sameTimeLater =
      onDay(absl::CivilDay(wallClock) + days, wallClock.hour(), wallClock.minute(), wallClock.second());
  absl::CivilDay laterDay(calendar.civilSecond(calendar.instant(sameTimeLater)));
  return calendar.instant(onDay(laterDay, hour, 0, 0));
}

}  // namespace sparefold::checkin
