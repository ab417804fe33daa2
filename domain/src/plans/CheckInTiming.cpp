/*
 * Turns a timing choice into a window, with the expiry counted in elapsed hours from the check-in.
 */
#include "sparefold/plans/CheckInTiming.h"

#include <algorithm>

#include "plans/CheckInDays.h"

namespace sparefold {

// Later today counts elapsed hours, so its check-in may fall on the next calendar day.
CheckInTiming::Window CheckInTiming::window(Instant now, const UserCalendar& calendar,
                                            std::optional<Instant> picked) const {
  switch (value_) {
    case Case::laterToday: {
      Instant checkInAt = now + 4 * secondsPerHour;
      return {.checkInAt = checkInAt, .expiresAt = checkInAt + 36 * secondsPerHour};
    }
    case Case::tomorrowMorning: {
      Instant checkInAt = checkin::dayAtHour(now, 1, 9, calendar);
      return {.checkInAt = checkInAt, .expiresAt = checkInAt + 48 * secondsPerHour};
    }
    case Case::pickATime: break;
  }
  // The default stands in for a missing pick and goes through the same clamp. The other choices
  // return earlier and ignore `picked`.
  Instant checkInAt = clampedPick(picked.value_or(defaultPick(now, calendar)), now);
  return {.checkInAt = checkInAt, .expiresAt = checkInAt + 72 * secondsPerHour};
}

Instant CheckInTiming::defaultPick(Instant now, const UserCalendar& calendar) {
  return checkin::dayAtHour(now, 3, 10, calendar);
}

// A pick before `now + earliestPick`, even one in the past, becomes that instant; a later one is
// kept.
Instant CheckInTiming::clampedPick(Instant picked, Instant now) { return std::max(picked, now + earliestPick); }

}  // namespace sparefold
