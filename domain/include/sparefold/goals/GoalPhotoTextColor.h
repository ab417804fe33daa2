#pragma once

#include <array>
#include <string_view>

#include "sparefold/json/CaseNames.h"

namespace sparefold {

// The colour of text drawn over a goal's photo, chosen by the user to stay readable on it.
enum class GoalPhotoTextColor { light, dark };

// The stored case name, which is also what identifies a colour in a list of choices.
[[nodiscard]] std::string_view id(GoalPhotoTextColor color);

template <>
struct CaseNames<GoalPhotoTextColor> {
  static constexpr std::string_view typeName = "GoalPhotoTextColor";
  static constexpr std::array<CaseName<GoalPhotoTextColor>, 2> cases{{
      {GoalPhotoTextColor::light, "light"},
      {GoalPhotoTextColor::dark, "dark"},
  }};
};

}  // namespace sparefold
