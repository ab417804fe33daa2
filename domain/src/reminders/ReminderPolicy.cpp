#include "sparefold/reminders/ReminderPolicy.h"

#include "sparefold/calendar/PeriodKeys.h"

namespace sparefold {
namespace {

// The user's day on which the reminder fires: today with nothing logged yet, else the day of the
// last logged Diff, in the user's zone, plus the schedule's day count.
DayKey reminderDay(const ReminderPolicy::Inputs& inputs) {
  if (!inputs.lastLoggedDecisionAt) return PeriodKeys::dayKey(inputs.now, inputs.calendar);
  DayKey lastLogged = PeriodKeys::dayKey(*inputs.lastLoggedDecisionAt, inputs.calendar);
  return PeriodKeys::addingDays(inputs.schedule.everyNDays(), lastLogged);
}

}  // namespace

std::optional<Instant> ReminderPolicy::nextFireInstant(const Inputs& inputs) {
  if (!inputs.schedule.enabled()) return std::nullopt;
  const TimeOfDay& time = inputs.schedule.timeOfDay();
  // A stored time outside 00:00–23:59 names no time of day; rolling it over into another day would
  // be a guess, so the reminder is simply due.
  if (!TimeOfDay::make(time.hour, time.minute)) return Instant::distantPast();
  return PeriodKeys::instant(
      {.of = reminderDay(inputs), .hour = time.hour, .minute = time.minute, .calendar = inputs.calendar});
}

bool ReminderPolicy::isDue(const Inputs& inputs) {
  auto fireAt = nextFireInstant(inputs);
  return fireAt && *fireAt <= inputs.now;
}

}  // namespace sparefold
