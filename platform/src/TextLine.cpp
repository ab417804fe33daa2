/*
 * Lays out one line of text with Pango and draws it, shrinking and at last ellipsizing it when a
 * width limit is given. layOut sets the line up at full size, does so again with the fallback
 * fonts if glyphs are missing, then calls apply for each smaller size it tries. Measurements are
 * read from the layout itself, so they describe the fitted line.
 */
#include "sparefold/platform/TextLine.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

#include "sparefold/platform/CairoSavedState.h"
#include "sparefold/platform/DrawHandles.h"
#include "sparefold/platform/DrawnTextRecording.h"
#include "sparefold/platform/PrivateFonts.h"

namespace sparefold::platform {
namespace {

constexpr double nudgeFactor = 0.995;

int pangoUnits(double points) { return static_cast<int>(std::lround(points * PANGO_SCALE)); }

double logicalWidth(PangoLayout* layout) {
  PangoRectangle logical;
  pango_layout_get_extents(layout, nullptr, &logical);
  return static_cast<double>(logical.width) / PANGO_SCALE;
}

}  // namespace

TextLine TextLine::layOut(cairo_t* cr, std::string_view text, const TextFont& font, std::optional<LineFit> fit) {
  TextLine line = setUp(cr, text, font, PrivateFonts::fontMap());
  // The whole line is set up anew, because the font map belongs to the context the layout was made
  // with.
  if (line.unknownGlyphs() > 0) line = setUp(cr, text, font, PrivateFonts::fontMapWithFallbacks());
  if (!fit || logicalWidth(line.layout()) <= fit->maxWidth) return line;

  // Without hinting the width is linear in the size, so the first guess nearly always fits; the
  // nudges absorb the rounding of sizes to pango units.
  double minimumScale = std::clamp(fit->minimumScale, 0.0, 1.0);
  double width = logicalWidth(line.layout());
  double scale = std::max(minimumScale, fit->maxWidth / width);
  line.apply(font, scale);
  while (logicalWidth(line.layout()) > fit->maxWidth && scale > minimumScale) {
    scale = std::max(minimumScale, scale * nudgeFactor);
    line.apply(font, scale);
  }
  line.scale_ = scale;
  if (logicalWidth(line.layout()) > fit->maxWidth) {
    // Pango reads a width of -1 as no limit, so a negative one is raised to 0.
    pango_layout_set_width(line.layout(), std::max(0, pangoUnits(fit->maxWidth)));
    pango_layout_set_ellipsize(line.layout(), PANGO_ELLIPSIZE_END);
    line.truncated_ = pango_layout_is_ellipsized(line.layout());
  }
  return line;
}

TextLine TextLine::setUp(cairo_t* cr, std::string_view text, const TextFont& font, PangoFontMap* map) {
  GObjectHandle<PangoContext> context = PrivateFonts::context(cr, map);
  GObjectHandle<PangoLayout> layout(pango_layout_new(context.get()));
  // Keeps line breaks in the text from starting a new paragraph.
  pango_layout_set_single_paragraph_mode(layout.get(), TRUE);
  pango_layout_set_text(layout.get(), text.data(), static_cast<int>(text.size()));
  TextLine line(std::move(context), std::move(layout));
  line.apply(font, 1);
  return line;
}

// Letter spacing shrinks with the font size, which keeps the width proportional to the scale. Both
// settings replace the earlier ones, so repeated calls don't add up.
void TextLine::apply(const TextFont& font, double atScale) {
  PangoFontDescriptionHandle description(pango_font_description_new());
  pango_font_description_set_family(description.get(), font.family.c_str());
  pango_font_description_set_weight(description.get(), font.weight);
  pango_font_description_set_absolute_size(description.get(), font.size * atScale * PANGO_SCALE);
  pango_layout_set_font_description(layout_.get(), description.get());

  PangoAttrListHandle attributes(pango_attr_list_new());
  if (font.letterSpacing != 0) {
    pango_attr_list_insert(attributes.get(), pango_attr_letter_spacing_new(pangoUnits(font.letterSpacing * atScale)));
  }
  if (!font.features.empty()) {
    pango_attr_list_insert(attributes.get(), pango_attr_font_features_new(font.features.c_str()));
  }
  pango_layout_set_attributes(layout_.get(), attributes.get());
}

double TextLine::width() const { return logicalWidth(layout_.get()); }

double TextLine::height() const {
  PangoRectangle logical;
  pango_layout_get_extents(layout_.get(), nullptr, &logical);
  return static_cast<double>(logical.height) / PANGO_SCALE;
}

double TextLine::baseline() const {
  return static_cast<double>(pango_layout_get_baseline(layout_.get())) / PANGO_SCALE;
}

void TextLine::draw(cairo_t* cr, double x, double y) const {
  // Records the full text, even where an ellipsis hides part of it.
  DrawnTextRecording::record(pango_layout_get_text(layout_.get()), unknownGlyphs());
  CairoSavedState saved(cr);
  cairo_move_to(cr, x, y);
  // Brings the layout in line with the transformation of this `cr`, which may differ from the one
  // it was laid out for.
  pango_cairo_update_layout(cr, layout_.get());
  pango_cairo_show_layout(cr, layout_.get());
}

}  // namespace sparefold::platform
