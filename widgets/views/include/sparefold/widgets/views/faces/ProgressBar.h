#pragma once

#include <cairo.h>

#include "sparefold/platform/RoundedShapes.h"
#include "sparefold/presentation/style/Color.h"

namespace sparefold::widgets {

// How far along a goal is: a capsule track in the tint at a quarter of its strength, and over it,
// from the leading edge, a capsule in the tint `fraction` of the track's width long. The fraction is
// drawn as given: callers clamp it.
struct ProgressBar {
  static constexpr double trackOpacity = 0.25;

  double fraction = 0;
  presentation::Color tint{};

  void draw(cairo_t* cr, const platform::Box& track) const;
};

}  // namespace sparefold::widgets
