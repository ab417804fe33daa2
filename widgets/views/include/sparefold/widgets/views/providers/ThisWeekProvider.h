#pragma once

#include "sparefold/calendar/Instant.h"
#include "sparefold/calendar/UserCalendar.h"
#include "sparefold/widgets/views/providers/ThisWeekEntry.h"
#include "sparefold/widgets/views/providers/Timeline.h"
#include "sparefold/widgets/views/providers/WidgetRequest.h"

namespace sparefold::widgets {

// The This Week widget's answers to the desktop.
struct ThisWeekProvider {
  // How soon the total is read again when no day starts sooner.
  static constexpr double refreshSeconds = 900;
  // The fall-back when no five past midnight can be found in the coming days.
  static constexpr double fallbackSeconds = 21600;

  [[nodiscard]] static ThisWeekEntry placeholder(const WidgetRequest& request);
  [[nodiscard]] static ThisWeekEntry snapshot(const WidgetRequest& request);
  [[nodiscard]] static Timeline<ThisWeekEntry> timeline(const WidgetRequest& request);

  // Five past the coming local midnight, or fifteen minutes from `now`, whichever is sooner: the week's
  // total rolls over promptly when a day (or week) starts, and stays fresh in between.
  [[nodiscard]] static Instant refreshInstant(Instant now, const UserCalendar& calendar);
};

}  // namespace sparefold::widgets
