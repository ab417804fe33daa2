/*
 * Draws a white card turned about its centre, with a photo cropped to fill its window or, without
 * one, a green target on a plain ground. The outline comes last, so it lies over the card's edge.
 */
#include "sparefold/widgets/views/faces/ReceiptPolaroid.h"

#include <algorithm>
#include <numbers>

#include "sparefold/platform/CairoSavedState.h"
#include "sparefold/presentation/style/Color.h"
#include "sparefold/presentation/style/Paper.h"

namespace sparefold::widgets {
namespace {

constexpr presentation::Color placeholderGreen{201, 217, 204};
constexpr presentation::Color outlineGreen{185, 200, 188};
constexpr double outlineWidth = 0.5;

void fillWithImage(cairo_t* cr, cairo_surface_t* image, double width, double height) {
  double imageWidth = cairo_image_surface_get_width(image);
  double imageHeight = cairo_image_surface_get_height(image);
  // An empty surface would divide by zero below; returning leaves the white card showing in the
  // window.
  if (imageWidth <= 0 || imageHeight <= 0) return;
  // The larger ratio covers the whole window and the overhang is clipped by the caller. A 200 by
  // 100 photo in a 40 by 40 window has ratios 0.2 and 0.4; at 0.4 it becomes 80 by 40 and starts
  // at x = -20, losing 20 on each side.
  double scale = std::max(width / imageWidth, height / imageHeight);
  cairo_translate(cr, (width - imageWidth * scale) / 2, (height - imageHeight * scale) / 2);
  cairo_scale(cr, scale, scale);
  cairo_set_source_surface(cr, image, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  // Filtering reads past the photo's edges; repeating the edge pixels keeps them from fading out.
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  cairo_paint(cr);
}

// A target of two rings and a dot, as tall as a glyph of `size` points, centred on (x, y).
void drawTarget(cairo_t* cr, double x, double y, double size) {
  presentation::Paper::green.setSource(cr);
  cairo_set_line_width(cr, 0.08 * size);
  for (double radius : {0.42 * size, 0.24 * size}) {
    // Without a new sub-path, cairo_arc would join the two rings with a straight line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, radius, 0, 2 * std::numbers::pi);
  }
  cairo_stroke(cr);
  cairo_arc(cr, x, y, 0.08 * size, 0, 2 * std::numbers::pi);
  cairo_fill(cr);
}

}  // namespace

// A card 50 wide gets a margin of 3.5; below about 28.6 the floor of 2 takes over.
double ReceiptPolaroid::margin() const { return std::max(0.07 * width, 2.0); }

void ReceiptPolaroid::draw(cairo_t* cr) const {
  double cardHeight = height();
  platform::CairoSavedState saved(cr);
  // cairo_rotate turns about the origin, so the origin moves to the card's centre and back again
  // afterwards.
  cairo_translate(cr, width / 2, cardHeight / 2);
  cairo_rotate(cr, tiltDegrees * std::numbers::pi / 180);
  cairo_translate(cr, -width / 2, -cardHeight / 2);

  presentation::Color::white().setSource(cr);
  cairo_rectangle(cr, 0, 0, width, cardHeight);
  cairo_fill(cr);

  {
    // Ends the window's clip and the photo's scaling, so that the outline is drawn whole and in
    // the card's own units.
    platform::CairoSavedState photoState(cr);
    cairo_translate(cr, margin(), margin());
    cairo_rectangle(cr, 0, 0, photoWidth(), photoHeight());
    cairo_clip(cr);
    if (image != nullptr) {
      fillWithImage(cr, image, photoWidth(), photoHeight());
    } else {
      placeholderGreen.setSource(cr);
      cairo_paint(cr);
      drawTarget(cr, photoWidth() / 2, photoHeight() / 2, 0.3 * width);
    }
  }

  outlineGreen.setSource(cr);
  cairo_set_line_width(cr, outlineWidth);
  cairo_rectangle(cr, 0, 0, width, cardHeight);
  cairo_stroke(cr);
}

}  // namespace sparefold::widgets
