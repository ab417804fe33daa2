#pragma once

#include <array>
#include <string_view>

#include "sparefold/json/CaseNames.h"
#include "sparefold/presentation/style/DynamicTypeSize.h"

namespace sparefold::presentation {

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

}  // namespace sparefold::presentation

namespace sparefold {

template <>
struct CaseNames<presentation::TextStyle> {
  static constexpr std::string_view typeName = "TextStyle";
  static constexpr std::array<CaseName<presentation::TextStyle>, 11> cases{{
      {presentation::TextStyle::largeTitle, "largeTitle"},
      {presentation::TextStyle::title, "title"},
      {presentation::TextStyle::title2, "title2"},
      {presentation::TextStyle::title3, "title3"},
      {presentation::TextStyle::headline, "headline"},
      {presentation::TextStyle::body, "body"},
      {presentation::TextStyle::callout, "callout"},
      {presentation::TextStyle::subheadline, "subheadline"},
      {presentation::TextStyle::footnote, "footnote"},
      {presentation::TextStyle::caption, "caption"},
      {presentation::TextStyle::caption2, "caption2"},
  }};
};

}  // namespace sparefold

namespace sparefold::presentation {

struct TextStyles {
  // The point size of a style at a text size: the published mobile Dynamic Type table (the desktop
  // has none of its own), where `large` is the default.
  [[nodiscard]] static double pointSize(TextStyle style, DynamicTypeSize size);
};

}  // namespace sparefold::presentation
