/*
 * Bundles the overrides, program name, time and calendar for a widget, then loads a ledger
 * snapshot from them on request.
 */
#include "sparefold/widgets/views/providers/WidgetRequest.h"

#include <absl/time/clock.h>

#include <utility>

namespace sparefold::widgets {

WidgetRequest WidgetRequest::current(documents::SharedContainer::Overrides overrides, std::string programName) {
  // The clock is read here, not in loadSnapshot, so a later load still uses this instant.
  return WidgetRequest{std::move(overrides), std::move(programName), Instant::fromTime(absl::Now()),
                       documents::WidgetLedger::systemCalendar()};
}

documents::WidgetLedger::Snapshot WidgetRequest::loadSnapshot() const {
  // The same overrides go to both the suite and the directory lookup, so redirecting one without
  // the other would mix sources.
  const documents::PreferencesSuite defaults = documents::SharedContainer::openSuite(programName, overrides);
  return documents::WidgetLedger::load(documents::SharedContainer::desktopAppDirectory(overrides), defaults, now,
                                       calendar);
}

}  // namespace sparefold::widgets
