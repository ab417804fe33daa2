#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "sparefold/calendar/DayKey.h"
#include "sparefold/calendar/Instant.h"
#include "sparefold/calendar/UserCalendar.h"

namespace sparefold {

// What both pace calculations share: the complete weeks since tracking started, and the median of
// their totals kept doubled so that it stays a whole number of cents.
struct PaceProjectionSupport {
  // The first days of the complete weeks of the user's calendar from the week of `since` (counted in
  // full even when tracking began in its middle) up to the week of `now` (never complete, so left out),
  // oldest first. Absent with fewer than four such weeks, and when `since` is later than `now`.
  [[nodiscard]] static std::optional<std::vector<DayKey>> completeWeekStarts(Instant since, Instant now,
                                                                             const UserCalendar& calendar);
  // Twice the median: twice the middle value of an odd count, the sum of the two middle values of an
  // even one, clamped at the 64-bit bounds. Found by selection, without sorting every value. An empty
  // list has no median; it gives 0, which no pace takes as one.
  [[nodiscard]] static std::int64_t doubledMedian(std::vector<std::int64_t> values);
};

}  // namespace sparefold
