#pragma once

#include <cairo.h>

namespace sparefold::widgets::faces {

// A closed padlock the height of a glyph of `size` points, its box's top-left corner at (x, y), in
// the current source colour; `width(size)` across.
struct LockSymbol {
  [[nodiscard]] static double width(double size) { return 0.72 * size; }
  [[nodiscard]] static double height(double size) { return 0.92 * size; }
  static void draw(cairo_t* cr, double x, double y, double size);
};

}  // namespace sparefold::widgets::faces
