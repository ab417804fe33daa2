/*
 * Draws a padlock from a filled body and a stroked shackle, with every measure a share of `size`.
 * At size 100 the box is 72 by 92, and the body fills its lower 50, starting at 42.
 */
#include "LockSymbol.h"

#include <numbers>

#include "sparefold/platform/CairoSavedState.h"
#include "sparefold/platform/RoundedShapes.h"

namespace sparefold::widgets::faces {

void LockSymbol::draw(cairo_t* cr, double x, double y, double size) {
  double bodyWidth = width(size);
  double bodyHeight = 0.5 * size;
  double bodyTop = y + height(size) - bodyHeight;
  double shackleWidth = 0.12 * size;
  double shackleRadius = 0.22 * size;
  double centre = x + bodyWidth / 2;

  platform::CairoSavedState saved(cr);
  cairo_new_path(cr);
  platform::appendContinuousRoundedRectangle(cr, {x, bodyTop, bodyWidth, bodyHeight}, 0.1 * size);
  cairo_fill(cr);

  cairo_set_line_width(cr, shackleWidth);
  // Half the stroke lies outside the path, so the centre moves down by that much to keep the arch
  // inside the box: at size 100, 6 + 22 = 28.
  double archCentreY = y + shackleWidth / 2 + shackleRadius;
  // The legs end one stroke width inside the body, so no gap shows at the join.
  cairo_move_to(cr, centre - shackleRadius, bodyTop + shackleWidth);
  cairo_line_to(cr, centre - shackleRadius, archCentreY);
  // With y pointing down, the angles from pi to 2 pi run over the top, from the left leg to the
  // right.
  cairo_arc(cr, centre, archCentreY, shackleRadius, std::numbers::pi, 2 * std::numbers::pi);
  cairo_line_to(cr, centre + shackleRadius, bodyTop + shackleWidth);
  cairo_stroke(cr);
}

}  // namespace sparefold::widgets::faces
