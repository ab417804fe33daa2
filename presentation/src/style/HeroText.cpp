/*
 * Sizes large serif text that grows with the user's text size, up to a limit.
 */
#include "sparefold/presentation/style/HeroText.h"

#include <algorithm>
#include <string>

#include "sparefold/platform/PrivateFonts.h"

namespace sparefold::presentation {

double HeroText::scaledMetric(DynamicTypeSize size) const {
  // Growth is relative to the large size: for body text, xLarge gives 19 / 17, about 1.12 times
  // scale.
  return scale * TextStyles::pointSize(relativeTo, size) / TextStyles::pointSize(relativeTo, DynamicTypeSize::large);
}

double HeroText::pointSize(DynamicTypeSize size) const { return base * std::min(scaledMetric(size), maximumGrowth); }

platform::TextFont HeroText::font(DynamicTypeSize size) const {
  return {.family = std::string(platform::PrivateFonts::serifFamily),
          .weight = PANGO_WEIGHT_SEMIBOLD,
          .size = pointSize(size),
          .features = "tnum 1, lnum 1"};
}

}  // namespace sparefold::presentation
