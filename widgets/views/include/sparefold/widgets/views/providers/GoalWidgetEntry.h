#pragma once

#include <optional>
#include <string>

#include "sparefold/calendar/Instant.h"
#include "sparefold/documents/WidgetLedger.h"
#include "sparefold/goals/Goal.h"

namespace sparefold::widgets {

struct GoalWidgetEntry {
  Instant date;
  documents::WidgetLedger::Snapshot snapshot;
  std::optional<std::string> goalID;  // the configured goal's id

  // The configured goal among the snapshot's active goals; when none is configured or it is gone
  // (archived, deleted), the first active goal; none when there are no active goals.
  [[nodiscard]] const Goal* goal() const;
};

}  // namespace sparefold::widgets
