/*
 * Lists the snooze choices that suit the current hour and turns a chosen one into a check-in
 * instant.
 */
#include "sparefold/plans/CheckInSnooze.h"

#include "plans/CheckInDays.h"
#include "sparefold/plans/CheckInTiming.h"

namespace sparefold {
namespace {

// From this hour on, "this evening" (18:00) is too close to be worth offering.
constexpr int eveningOffersEndAtHour = 17;

}  // namespace

std::vector<CheckInSnooze> CheckInSnooze::offered(Instant now, const UserCalendar& calendar) {
  std::vector<CheckInSnooze> choices{inFifteenMinutes, inOneHour};
  auto wallClock = calendar.civilSecond(now);
  // At 16:59 the evening is offered, at 17:00 no longer; without a wall clock it is left out.
  if (wallClock && wallClock->hour() < eveningOffersEndAtHour) choices.push_back(thisEvening);
  choices.push_back(tomorrowMorning);
  return choices;
}

Instant CheckInSnooze::checkInAt(Instant now, const UserCalendar& calendar) const {
  switch (value_) {
    case Case::inFifteenMinutes: return now + 15 * secondsPerMinute;
    case Case::inOneHour: return now + secondsPerHour;
    case Case::thisEvening: return checkin::atHour(now, 18, calendar).value_or(now + secondsPerHour);
    case Case::tomorrowMorning: break;
  }
  // Shares the 9:00 rule of `CheckInTiming`, so both agree on what tomorrow morning means; the
  // window's expiry is not used.
  return CheckInTiming::tomorrowMorning.window(now, calendar).checkInAt;
}

}  // namespace sparefold
