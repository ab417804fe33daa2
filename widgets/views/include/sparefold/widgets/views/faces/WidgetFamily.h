#pragma once

#include <array>
#include <string_view>

#include "sparefold/json/CaseNames.h"

namespace sparefold::widgets {

// The sizes a widget comes in on the desktop: small 170×170 and medium 364×170 points.
enum class WidgetFamily { small, medium };

}  // namespace sparefold::widgets

namespace sparefold {

template <>
struct CaseNames<widgets::WidgetFamily> {
  static constexpr std::string_view typeName = "WidgetFamily";
  static constexpr std::array<CaseName<widgets::WidgetFamily>, 2> cases{{
      {widgets::WidgetFamily::small, "small"},
      {widgets::WidgetFamily::medium, "medium"},
  }};
};

}  // namespace sparefold
