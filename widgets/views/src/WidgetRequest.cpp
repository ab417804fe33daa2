/*
 * Bundles the container overrides, program name, time and calendar that a ledger snapshot is
 * computed from. The time is read once, in current, so loading again from the same request keeps
 * the same now.
 */
#include "sparefold/widgets/views/WidgetRequest.h"

#include <absl/time/clock.h>

#include <utility>

#include "sparefold/widgets/state/StateDocument.h"

namespace sparefold {

WidgetRequest WidgetRequest::current(SharedContainer::Overrides overrides, std::string programName) {
  return WidgetRequest{std::move(overrides), std::move(programName), Instant::fromTime(absl::Now()),
                       WidgetLedger::systemCalendar()};
}

WidgetLedger::Snapshot WidgetRequest::loadSnapshot() const {
  const PreferencesSuite defaults = SharedContainer::openSuite(programName, overrides);
  return WidgetLedger::snapshot(StateDocument::read(SharedContainer::desktopAppDirectory(overrides)), defaults, now,
                                calendar);
}

}  // namespace sparefold
