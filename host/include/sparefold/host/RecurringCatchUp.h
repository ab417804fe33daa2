#pragma once

#include "sparefold/calendar/Instant.h"
#include "sparefold/calendar/UserCalendar.h"
#include "sparefold/documents/PersistedState.h"

namespace sparefold::host {

// Brings the ledger up to `now` before any command looks at it: every elapsed period of a recurring
// rule becomes its Diff, and every recurring plan whose next occurrence has come makes that
// occurrence's plan, remembered under the template's id in `lastGeneratedKeys` so that it is made once.
struct RecurringCatchUp {
  // Whether anything changed.
  static bool apply(documents::PersistedState& state, Instant now, const UserCalendar& calendar);
};

}  // namespace sparefold::host
