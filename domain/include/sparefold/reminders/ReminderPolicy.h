#pragma once

#include <optional>

#include "sparefold/calendar/Instant.h"
#include "sparefold/calendar/UserCalendar.h"
#include "sparefold/reminders/ReminderSchedule.h"

namespace sparefold {

// When the reminder to log a Diff fires: `everyNDays` days after the day of the last logged Diff (the
// user's day, whatever time it was logged at), at the schedule's local time; with no Diff logged yet,
// today at that time, even when that time has already passed. Nothing else holds a reminder back.
struct ReminderPolicy {
  struct Inputs {
    ReminderSchedule schedule;
    std::optional<Instant> lastLoggedDecisionAt = std::nullopt;
    Instant now;
    UserCalendar calendar;
  };

  // Absent for a schedule that is off. A time that no calendar can form (only a stored schedule can
  // hold one) gives the distant past, so that the reminder shows as due rather than being lost.
  static std::optional<Instant> nextFireInstant(const Inputs& inputs);
  // The next fire instant is not later than `now`; never for a schedule that is off.
  static bool isDue(const Inputs& inputs);
};

}  // namespace sparefold
