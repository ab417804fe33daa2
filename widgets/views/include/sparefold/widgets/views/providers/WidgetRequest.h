#pragma once

#include <string>

#include "sparefold/calendar/Instant.h"
#include "sparefold/calendar/UserCalendar.h"
#include "sparefold/documents/SharedContainer.h"
#include "sparefold/documents/WidgetLedger.h"

namespace sparefold::widgets {

// What a provider or query call is asked in: where the documents are, the program whose standard
// preferences stand in for the suite, the moment of the call and the session's calendar. Each call
// reads the ledger and the preferences afresh through it; nothing is kept between calls.
struct WidgetRequest {
  documents::SharedContainer::Overrides overrides;
  std::string programName;
  Instant now;
  UserCalendar calendar;
  bool isPreview = false;  // the gallery asks: show the samples, never the ledger

  // The session's request at this moment.
  [[nodiscard]] static WidgetRequest current(documents::SharedContainer::Overrides overrides, std::string programName);

  // The snapshot of the ledger and preferences as they are on disk now.
  [[nodiscard]] documents::WidgetLedger::Snapshot loadSnapshot() const;
};

}  // namespace sparefold::widgets
