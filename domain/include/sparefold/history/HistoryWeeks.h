#pragma once

#include <vector>

#include "sparefold/calendar/Instant.h"
#include "sparefold/calendar/UserCalendar.h"
#include "sparefold/history/HistoryWeekSection.h"
#include "sparefold/ledger/Decision.h"

namespace sparefold {

// The history list: the ledger's non-deleted decisions week by week under their stored week keys,
// newest week first. A week keeps the first weekday its decisions were logged under, so the same
// seven days stored under two first weekdays are two weeks, and a week logged with Sunday starts
// still starts on its Sunday after the user has moved to Monday starts.
struct HistoryWeeks {
  // Takes the ledger by value: pass it with std::move when the caller no longer needs it, and no
  // decision is copied. `now` does not change the list; the history screen passes it with the calendar.
  static std::vector<HistoryWeekSection> sections(std::vector<Decision> decisions, Instant now,
                                                  const UserCalendar& calendar);
};

}  // namespace sparefold
