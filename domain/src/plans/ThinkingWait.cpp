/*
 * Turns a wait into days and a window: check-in at 9:00 that many days on, expiry a day later.
 */
#include "sparefold/plans/ThinkingWait.h"

#include "plans/CheckInDays.h"

namespace sparefold {

std::int64_t ThinkingWait::days() const {
  switch (value_) {
    case Case::oneDay: return 1;
    case Case::threeDays: return 3;
    case Case::oneWeek: return 7;
    case Case::twoWeeks: return 14;
    // A fixed 30 days, whatever the month's length.
    case Case::oneMonth: return 30;
  }
  return 1;
}

CheckInTiming::Window ThinkingWait::window(Instant now, const UserCalendar& calendar) const {
  Instant checkInAt = checkin::dayAtHour(now, days(), 9, calendar);
  return {.checkInAt = checkInAt, .expiresAt = checkInAt + secondsPerDay};
}

}  // namespace sparefold
