#pragma once

#include "sparefold/presentation/style/Appearance.h"
#include "sparefold/presentation/style/Color.h"

namespace sparefold::presentation {

// A colour with a value for each appearance, chosen when a face is drawn.
struct AdaptiveColor {
  Color light;
  Color dark;

  [[nodiscard]] constexpr Color resolved(Appearance appearance) const {
    return appearance == Appearance::dark ? dark : light;
  }
};

// The widgets' adaptive palette.
struct Theme {
  static constexpr AdaptiveColor background{{0xE9, 0xF0, 0xE8}, {0x0D, 0x13, 0x11}};
  static constexpr AdaptiveColor ink{{0x14, 0x21, 0x1A}, {0xE8, 0xEF, 0xEA}};
  static constexpr AdaptiveColor inkSoft{{0x4E, 0x5D, 0x54}, {0x9A, 0xA6, 0x9E}};
  static constexpr AdaptiveColor accent{{0x0A, 0x48, 0x2A}, {0x4F, 0xBE, 0x90}};
};

}  // namespace sparefold::presentation
