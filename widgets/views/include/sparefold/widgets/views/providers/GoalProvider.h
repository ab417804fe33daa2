/*
 * Declares the Goal widget's answers: a placeholder, a single entry, and a timeline that pairs
 * entries with a reload policy. The placeholder takes no configuration, so it cannot reflect the
 * picked goal; the other two receive it with the request.
 */
#pragma once

#include "sparefold/widgets/views/providers/GoalWidgetEntry.h"
#include "sparefold/widgets/views/providers/GoalWidgetIntent.h"
#include "sparefold/widgets/views/providers/Timeline.h"
#include "sparefold/widgets/views/providers/WidgetRequest.h"

namespace sparefold::widgets {

// The Goal widget's answers, for the goal the user configured.
struct GoalProvider {
  // Fifteen minutes, as 15 × 60 = 900.
  static constexpr double refreshSeconds = 900;

  [[nodiscard]] static GoalWidgetEntry placeholder(const WidgetRequest& request);
  [[nodiscard]] static GoalWidgetEntry snapshot(const GoalWidgetIntent& configuration, const WidgetRequest& request);
  [[nodiscard]] static Timeline<GoalWidgetEntry> timeline(const GoalWidgetIntent& configuration,
                                                          const WidgetRequest& request);
};

}  // namespace sparefold::widgets
