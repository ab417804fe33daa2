#pragma once

#include "sparefold/platform/TextLine.h"
#include "sparefold/presentation/style/DynamicTypeSize.h"
#include "sparefold/presentation/style/TextStyle.h"

namespace sparefold::presentation {

// The style of the big amounts: a semibold serif with tabular lining digits, one line, at `base` points
// grown with the user's text size as `relativeTo` grows (`scale` times that growth), by at most 60%.
struct HeroText {
  static constexpr double maximumGrowth = 1.6;
  static constexpr double minimumScale = 0.6;  // how far the line may shrink to fit its width

  double base = 0;
  double scale = 1.0;
  TextStyle relativeTo = TextStyle::largeTitle;

  // The hero style the faces use: growing with the large-title style.
  [[nodiscard]] static HeroText heroText(double base) { return HeroText{.base = base}; }

  // The metric `scale` at a text size: how much the reference style has grown from the default size.
  [[nodiscard]] double scaledMetric(DynamicTypeSize size) const;
  [[nodiscard]] double pointSize(DynamicTypeSize size) const;
  [[nodiscard]] platform::TextFont font(DynamicTypeSize size) const;
  [[nodiscard]] platform::LineFit fit(double maxWidth) const {
    return {.maxWidth = maxWidth, .minimumScale = minimumScale};
  }
};

}  // namespace sparefold::presentation
