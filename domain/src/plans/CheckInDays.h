#pragma once

// Where check-in times land: a whole hour on a local date, by the user calendar's daylight-saving
// rule (after a gap, the first instant that exists; in an overlap, the first of the two).

#include <cstdint>

#include "sparefold/calendar/Instant.h"
#include "sparefold/calendar/UserCalendar.h"

namespace sparefold::checkin {

// `hour`:00 on the local date of `now` moved on by `days` calendar days. The move keeps the wall
// time, so a date whose wall time falls into a gap that ends on the next date gives that next date.
Instant dayAtHour(Instant now, std::int64_t days, std::int64_t hour, const UserCalendar& calendar);

}  // namespace sparefold::checkin
