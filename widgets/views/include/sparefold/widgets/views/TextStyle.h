#pragma once

#include <array>
#include <string_view>

#include "sparefold/json/CaseNames.h"
#include "sparefold/widgets/views/DynamicTypeSize.h"

namespace sparefold {

// The text styles the faces are set in.
enum class TextStyle {
  largeTitle,
  title,
  title2,
  title3,
  headline,
  body,
  callout,
  subheadline,
  footnote,
  caption,
  caption2,
};

template <>
struct CaseNames<TextStyle> {
  static constexpr std::string_view typeName = "TextStyle";
  static constexpr std::array<CaseName<TextStyle>, 11> cases{{
      {TextStyle::largeTitle, "largeTitle"},
      {TextStyle::title, "title"},
      {TextStyle::title2, "title2"},
      {TextStyle::title3, "title3"},
      {TextStyle::headline, "headline"},
      {TextStyle::body, "body"},
      {TextStyle::callout, "callout"},
      {TextStyle::subheadline, "subheadline"},
      {TextStyle::footnote, "footnote"},
      {TextStyle::caption, "caption"},
      {TextStyle::caption2, "caption2"},
  }};
};

struct TextStyles {
  // The point size of a style at a text size: the published mobile Dynamic Type table (the desktop
  // has none of its own), where `large` is the default.
  [[nodiscard]] static double pointSize(TextStyle style, DynamicTypeSize size);
};

}  // namespace sparefold
