#pragma once

#include <cairo.h>

namespace sparefold::platform {

// A rectangle in points.
struct Box {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
};

// Adds a rounded rectangle with continuous ("squircle") corners to the current path: each corner is
// three curves reaching 1.52866483 × radius along its edges, so the curvature grows gradually from
// the straight edge. When the corners would not fit, it becomes a rectangle with circular corners of
// at most half the shorter side.
void appendContinuousRoundedRectangle(cairo_t* cr, const Box& box, double radius);

// Adds a capsule (a rectangle whose shorter sides are half circles) to the current path.
void appendCapsule(cairo_t* cr, const Box& box);

}  // namespace sparefold::platform
