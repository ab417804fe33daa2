#pragma once

#include "sparefold/calendar/DayKey.h"
#include "sparefold/calendar/Instant.h"
#include "sparefold/calendar/UserCalendar.h"
#include "sparefold/calendar/WeekKey.h"
#include "sparefold/ledger/Decision.h"

namespace sparefold {

// The week of `now` in the user's calendar: the decisions stored under its key count in it, and so do
// the strays stored under another first weekday whose day lies in its seven days (decisions logged
// before the user changed the first day of the week).
struct CurrentWeek {
  WeekKey key;
  DayKey start;  // the days of the week lie in [start, end); day keys compare as dates
  DayKey end;

  [[nodiscard]] static CurrentWeek of(Instant now, const UserCalendar& calendar);

  [[nodiscard]] bool hasStray(const Decision& decision) const {
    return decision.weekKey().firstWeekday != key.firstWeekday && start <= decision.dayKey() && decision.dayKey() < end;
  }
};

}  // namespace sparefold
