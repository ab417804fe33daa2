#pragma once

#include <array>
#include <string_view>

#include "sparefold/json/CaseNames.h"

namespace sparefold {

// The text sizes a user can choose, smallest first; `large` is the default. Ordered, so "at least
// xxLarge" is a comparison.
enum class DynamicTypeSize {
  xSmall,
  small,
  medium,
  large,
  xLarge,
  xxLarge,
  xxxLarge,
  accessibility1,
  accessibility2,
  accessibility3,
  accessibility4,
  accessibility5,
};

template <>
struct CaseNames<DynamicTypeSize> {
  static constexpr std::string_view typeName = "DynamicTypeSize";
  static constexpr std::array<CaseName<DynamicTypeSize>, 12> cases{{
      {DynamicTypeSize::xSmall, "xSmall"},
      {DynamicTypeSize::small, "small"},
      {DynamicTypeSize::medium, "medium"},
      {DynamicTypeSize::large, "large"},
      {DynamicTypeSize::xLarge, "xLarge"},
      {DynamicTypeSize::xxLarge, "xxLarge"},
      {DynamicTypeSize::xxxLarge, "xxxLarge"},
      {DynamicTypeSize::accessibility1, "accessibility1"},
      {DynamicTypeSize::accessibility2, "accessibility2"},
      {DynamicTypeSize::accessibility3, "accessibility3"},
      {DynamicTypeSize::accessibility4, "accessibility4"},
      {DynamicTypeSize::accessibility5, "accessibility5"},
  }};
};

}  // namespace sparefold
