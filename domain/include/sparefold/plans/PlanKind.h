#pragma once

#include <array>
#include <string_view>

#include "sparefold/json/CaseNames.h"

namespace sparefold {

// What a plan is: a purchase the user means to make, or an item they are still thinking about.
// Stored as its case name.
enum class PlanKind { spend, thinking };

template <>
struct CaseNames<PlanKind> {
  static constexpr std::string_view typeName = "PlanKind";
  static constexpr std::array<CaseName<PlanKind>, 2> cases{{
      {PlanKind::spend, "spend"},
      {PlanKind::thinking, "thinking"},
  }};
};

}  // namespace sparefold
