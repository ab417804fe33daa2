#pragma once

#include <array>
#include <string_view>

#include "sparefold/json/CaseNames.h"

namespace sparefold::widgets {

// The widgets the companions offer, named by the kind strings the desktop, the command line and the
// JSON answers use.
enum class WidgetKind { thisWeek, logADiff, goal };

}  // namespace sparefold::widgets

namespace sparefold {

template <>
struct CaseNames<widgets::WidgetKind> {
  static constexpr std::string_view typeName = "WidgetKind";
  static constexpr std::array<CaseName<widgets::WidgetKind>, 3> cases{{
      {widgets::WidgetKind::thisWeek, "ThisWeekWidget"},
      {widgets::WidgetKind::logADiff, "LogADiffWidget"},
      {widgets::WidgetKind::goal, "GoalWidget"},
  }};
};

}  // namespace sparefold
