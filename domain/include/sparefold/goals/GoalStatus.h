#pragma once

#include <array>
#include <string_view>

#include "sparefold/json/CaseNames.h"

namespace sparefold {

// Where a goal stands in the user's eyes; set by whoever edits the goal, never derived from its amounts.
enum class GoalStatus { active, achieved, archived };

template <>
struct CaseNames<GoalStatus> {
  static constexpr std::string_view typeName = "GoalStatus";
  static constexpr std::array<CaseName<GoalStatus>, 3> cases{{
      {GoalStatus::active, "active"},
      {GoalStatus::achieved, "achieved"},
      {GoalStatus::archived, "archived"},
  }};
};

}  // namespace sparefold
