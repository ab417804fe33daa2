#pragma once

#include <array>
#include <string_view>

#include "sparefold/json/CaseNames.h"

namespace sparefold {

// The sizes a widget comes in on the desktop: small 170×170 and medium 364×170 points.
enum class WidgetFamily { small, medium };

template <>
struct CaseNames<WidgetFamily> {
  static constexpr std::string_view typeName = "WidgetFamily";
  static constexpr std::array<CaseName<WidgetFamily>, 2> cases{{
      {WidgetFamily::small, "small"},
      {WidgetFamily::medium, "medium"},
  }};
};

}  // namespace sparefold
