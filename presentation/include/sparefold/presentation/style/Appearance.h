#pragma once

#include <array>
#include <string_view>

#include "sparefold/json/CaseNames.h"

namespace sparefold::presentation {

// Light or dark: which value of each adaptive colour a face is drawn with.
enum class Appearance { light, dark };

}  // namespace sparefold::presentation

namespace sparefold {

template <>
struct CaseNames<presentation::Appearance> {
  static constexpr std::string_view typeName = "Appearance";
  static constexpr std::array<CaseName<presentation::Appearance>, 2> cases{{
      {presentation::Appearance::light, "light"},
      {presentation::Appearance::dark, "dark"},
  }};
};

}  // namespace sparefold

namespace sparefold::presentation {

// The appearance the desktop asks for: dark when GNOME's colour scheme (the "color-scheme" key of
// "org.gnome.desktop.interface", which other desktops' portals follow) prefers dark, light otherwise,
// and light when the setting cannot be read at all (no such schema installed, no such key).
[[nodiscard]] Appearance desktopAppearance();

}  // namespace sparefold::presentation
