#pragma once

#include <string>

#include "sparefold/calendar/Instant.h"
#include "sparefold/calendar/UserCalendar.h"
#include "sparefold/documents/WidgetLedger.h"
#include "sparefold/goals/Goal.h"
#include "sparefold/presentation/format/MoneyFormatter.h"

namespace sparefold::widgets {

// This week for a status bar (Waybar's custom module with "return-type": "json"): the total as the
// widget's hero shows it, the count and the goal in the tooltip, and a class to style by. While the
// application is locked with amounts hidden, no amount or percentage leaves the program.
struct WaybarLine {
  std::string text;
  std::string tooltip;
  std::string className;  // "hidden", "ready" (below one whole unit) or "week"
  int percentage = 0;     // the goal's progress, 0 without a goal

  // Amounts written with `money`.
  [[nodiscard]] static WaybarLine of(const documents::WidgetLedger::Snapshot& snapshot, const Goal* goal,
                                     const presentation::MoneyFormatter& money);

  // When the line can change with nothing changed on disk: at the coming local midnight, which may
  // start a new week (a day from `now` if the calendar cannot say).
  [[nodiscard]] static Instant changesAt(Instant now, const UserCalendar& calendar);
};

}  // namespace sparefold::widgets
