/*
 * Pairs an instant with the ledger snapshot that a This Week face shows from then on.
 */
#pragma once

#include "sparefold/calendar/Instant.h"
#include "sparefold/documents/WidgetLedger.h"

namespace sparefold::widgets {

struct ThisWeekEntry {
  Instant date;
  documents::WidgetLedger::Snapshot snapshot;
};

}  // namespace sparefold::widgets
