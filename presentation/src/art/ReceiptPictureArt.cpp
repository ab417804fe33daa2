/*
 * Paints a receipt picture by parsing each layer's path text, scaling it onto the cairo context,
 * then filling and stroking it in table order.
 */
#include "sparefold/presentation/art/ReceiptPictureArt.h"

#include <algorithm>
#include <array>

#include "sparefold/platform/CairoSavedState.h"
#include "sparefold/presentation/art/SVGPath.h"

namespace sparefold::presentation {
namespace {

constexpr double gridSize = 48;

void strokeLayer(cairo_t* cr, const Layer& layer, double scale) {
  layer.stroke->setSource(cr);
  cairo_set_line_width(cr, layer.width * scale);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_miter_limit(cr, 10);
  // Dashes scale with the picture: 1.5 units at scale 0.5. A count of 0 turns off dashing left by
  // an earlier layer.
  const std::array<double, 2> dashes{3 * scale, 3 * scale};
  cairo_set_dash(cr, dashes.data(), layer.dashed ? 2 : 0, 0);
  cairo_stroke_preserve(cr);
}

}  // namespace

void ReceiptPictureArt::draw(cairo_t* cr, double width, double height) const {
  double scale = std::min(width, height) / gridSize;
  platform::CairoSavedState saved(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
  for (const Layer& layer : ReceiptPictures::layers(kind)) {
    cairo_new_path(cr);
    SVGPath::path(layer.d).append(cr, scale);
    if (layer.fill) {
      layer.fill->setSource(cr);
      // Filling first keeps the outline's inner half visible; preserving the path lets the stroke
      // reuse it.
      cairo_fill_preserve(cr);
    }
    if (layer.stroke) strokeLayer(cr, layer, scale);
  }
  // Cairo's save and restore do not cover the current path, so it is cleared explicitly.
  cairo_new_path(cr);
}

}  // namespace sparefold::presentation
