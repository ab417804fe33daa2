/*
 * Draws a progress bar as two capsules: the whole track in a faint tint, then the filled part over
 * it at full tint, starting from the same left edge.
 */
#include "sparefold/widgets/views/faces/ProgressBar.h"

#include "sparefold/platform/CairoSavedState.h"

namespace sparefold::widgets {

void ProgressBar::draw(cairo_t* cr, const platform::Box& track) const {
  platform::CairoSavedState saved(cr);
  cairo_new_path(cr);
  platform::appendCapsule(cr, track);
  cairo_set_source_rgba(cr, tint.red / 255.0, tint.green / 255.0, tint.blue / 255.0, trackOpacity);
  cairo_fill(cr);
  double filledWidth = fraction * track.width;
  if (filledWidth > 0) {  // also false for a fraction that is not a number
    // cairo_fill() has cleared the track's path, so this capsule starts a new one.
    platform::appendCapsule(cr, {track.x, track.y, filledWidth, track.height});
    tint.setSource(cr);
    cairo_fill(cr);
  }
}

}  // namespace sparefold::widgets
