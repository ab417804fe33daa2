/*
 * Replays the stored elements onto the cairo context's current path, multiplying each coordinate
 * by the scale. It neither starts a new path nor paints, so the caller does both; a move or line
 * uses just its first point.
 */
#include "sparefold/presentation/art/VectorPath.h"

namespace sparefold::presentation {

void VectorPath::append(cairo_t* cr, double scale) const {
  for (const Element& element : elements_) {
    const auto& [first, second, third] = element.points;
    switch (element.kind) {
      case Kind::move: cairo_move_to(cr, first.x * scale, first.y * scale); break;
      case Kind::line: cairo_line_to(cr, first.x * scale, first.y * scale); break;
      case Kind::curve:
        cairo_curve_to(cr, first.x * scale, first.y * scale, second.x * scale, second.y * scale, third.x * scale,
                       third.y * scale);
        break;
      case Kind::close: cairo_close_path(cr); break;
    }
  }
}

}  // namespace sparefold::presentation
