#pragma once

#include <cairo.h>

#include <optional>
#include <string>

#include "sparefold/presentation/style/DynamicTypeSize.h"

namespace sparefold::widgets {

// A goal in one band: its polaroid, then its name and amount over a progress bar.
struct ReceiptGoalStrip {
  static constexpr double barHeight = 5;

  std::string name{};
  double fraction = 0;               // drawn clamped to 0…1
  cairo_surface_t* image = nullptr;  // borrowed for the drawing; absent when null
  std::optional<std::string> amountLine{};
  double polaroidWidth = 34;
  presentation::DynamicTypeSize typeSize = presentation::DynamicTypeSize::large;

  // Draws the band over the whole frame (0, 0, width, height), its content centred vertically.
  void draw(cairo_t* cr, double width, double height) const;
};

}  // namespace sparefold::widgets
