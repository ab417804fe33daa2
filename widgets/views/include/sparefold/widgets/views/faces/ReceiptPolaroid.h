#pragma once

#include <cairo.h>

namespace sparefold::widgets {

// A goal photo on a white card with a wide bottom margin, tilted by −4° about its centre. Without a
// photo the card shows a target on a pale green.
struct ReceiptPolaroid {
  static constexpr double tiltDegrees = -4;

  cairo_surface_t* image = nullptr;  // borrowed for the drawing; absent when null
  double width = 34;

  [[nodiscard]] double margin() const;
  [[nodiscard]] double photoWidth() const { return width - 2 * margin(); }
  [[nodiscard]] double photoHeight() const { return photoWidth() * 0.66; }
  // The card's height before the tilt: photo, top margin and the wider bottom margin.
  [[nodiscard]] double height() const { return photoHeight() + 3.6 * margin(); }

  // Draws the tilted card in the frame (0, 0, width, height()).
  void draw(cairo_t* cr) const;
};

}  // namespace sparefold::widgets
