#pragma once

// Where check-in times land: a whole hour on a local date, by the user calendar's daylight-saving
// rule (after a gap, the first instant that exists; in an overlap, the first of the two). An instant
// that no calendar can place has no local date; there the rules fall back to fixed intervals.

#include <cstdint>
#include <optional>

#include "sparefold/calendar/Instant.h"
#include "sparefold/calendar/UserCalendar.h"

namespace sparefold::checkin {

// `now` moved on by `days` calendar days at the same wall time (a time that a gap skips on that date
// moves past the gap); absent when the calendar cannot place `now` or the moved time.
std::optional<Instant> calendarDaysLater(Instant now, std::int64_t days, const UserCalendar& calendar);

// `hour`:00 on the local date of `day`; absent when the calendar cannot place `day` or that time.
std::optional<Instant> atHour(Instant day, std::int64_t hour, const UserCalendar& calendar);

// `hour`:00 on the local date `days` calendar days after `now`. The move keeps the wall time, so a date
// whose wall time falls into a gap that ends on the next date gives that next date. When the calendar
// cannot move `now`, `days` × 24 hours stand in for the calendar days; when it cannot find the hour on
// the day reached, that day's instant itself is the answer.
Instant dayAtHour(Instant now, std::int64_t days, std::int64_t hour, const UserCalendar& calendar);

}  // namespace sparefold::checkin
