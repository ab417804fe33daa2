#pragma once

#include <array>
#include <string_view>

#include "sparefold/json/CaseNames.h"

namespace sparefold {

// Which side of a swap an option is: the one first considered (the dearer) or the one chosen.
enum class DecisionOptionRole { considered, chosen };

template <>
struct CaseNames<DecisionOptionRole> {
  static constexpr std::string_view typeName = "DecisionOptionRole";
  static constexpr std::array<CaseName<DecisionOptionRole>, 2> cases{{
      {DecisionOptionRole::considered, "considered"},
      {DecisionOptionRole::chosen, "chosen"},
  }};
};

}  // namespace sparefold
