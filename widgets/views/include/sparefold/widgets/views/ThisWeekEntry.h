/*
 * Pairs an instant with the ledger snapshot the face shows from then.
 */
#pragma once

#include "sparefold/calendar/Instant.h"
#include "sparefold/widgets/state/WidgetLedger.h"

namespace sparefold {

struct ThisWeekEntry {
  Instant date;
  WidgetLedger::Snapshot snapshot;
};

}  // namespace sparefold
