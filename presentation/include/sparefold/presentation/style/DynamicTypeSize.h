/*
 * Defines an ordered scale of twelve text sizes and, through a CaseNames specialization, the text
 * name paired with each of them.
 */
#pragma once

#include <array>
#include <string_view>

#include "sparefold/json/CaseNames.h"

namespace sparefold::presentation {

// The text sizes a user can choose, smallest first; `large` is the default. Ordered, so "at least
// xxLarge" is a comparison.
enum class DynamicTypeSize {
  // Comparisons use the position in this list, xSmall being 0, large 3 and accessibility5 11, so a
  // new size must go where it belongs by size, not simply at the end.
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

}  // namespace sparefold::presentation

namespace sparefold {

template <>
struct CaseNames<presentation::DynamicTypeSize> {
  static constexpr std::string_view typeName = "DynamicTypeSize";
  // A size added to the enum needs its own row here and a count one higher; the compiler rejects
  // more rows than the count but does not tie the count to the enum.
  static constexpr std::array<CaseName<presentation::DynamicTypeSize>, 12> cases{{
      {presentation::DynamicTypeSize::xSmall, "xSmall"},
      {presentation::DynamicTypeSize::small, "small"},
      {presentation::DynamicTypeSize::medium, "medium"},
      {presentation::DynamicTypeSize::large, "large"},
      {presentation::DynamicTypeSize::xLarge, "xLarge"},
      {presentation::DynamicTypeSize::xxLarge, "xxLarge"},
      {presentation::DynamicTypeSize::xxxLarge, "xxxLarge"},
      {presentation::DynamicTypeSize::accessibility1, "accessibility1"},
      {presentation::DynamicTypeSize::accessibility2, "accessibility2"},
      {presentation::DynamicTypeSize::accessibility3, "accessibility3"},
      {presentation::DynamicTypeSize::accessibility4, "accessibility4"},
      {presentation::DynamicTypeSize::accessibility5, "accessibility5"},
  }};
};

}  // namespace sparefold
