#pragma once

#include <cstdint>
#include <string_view>

namespace sparefold::widgets {

struct WidgetFit {
  // The base size for a hero amount: `base` while the text has at most `fullSizeCharacters` visible
  // characters (Unicode scalars other than the isolate and direction marks), then shrinking in
  // proportion to the count, but never below 55% of `base`.
  [[nodiscard]] static double heroBase(std::string_view text, double base, std::int64_t fullSizeCharacters);
};

}  // namespace sparefold::widgets
