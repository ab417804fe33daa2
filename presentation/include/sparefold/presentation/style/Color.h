#pragma once

#include <cairo.h>

#include <cstdint>

namespace sparefold::presentation {

// An opaque sRGB colour, components 0–255.
struct Color {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;

  static constexpr Color white() { return {255, 255, 255}; }

  // Makes this colour the source of the next fill or stroke.
  void setSource(cairo_t* cr) const { cairo_set_source_rgb(cr, red / 255.0, green / 255.0, blue / 255.0); }

  friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace sparefold::presentation
