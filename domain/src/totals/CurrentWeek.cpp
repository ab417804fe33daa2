/*
 * Works out the week that holds an instant in the user's calendar.
 */
#include "sparefold/totals/CurrentWeek.h"

#include "sparefold/calendar/PeriodKeys.h"

namespace sparefold {

CurrentWeek CurrentWeek::of(Instant now, const UserCalendar& calendar) {
  DayKey start = PeriodKeys::startOfWeek(PeriodKeys::dayKey(now, calendar), calendar);
  // `end` is the first day after the week: a start on 3 March gives 10 March.
  return CurrentWeek{
      .key = PeriodKeys::weekKey(now, calendar), .start = start, .end = PeriodKeys::addingDays(7, start)};
}

}  // namespace sparefold
