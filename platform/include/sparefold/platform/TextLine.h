#pragma once

#include <cairo.h>
#include <pango/pango.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "sparefold/platform/Handles.h"

namespace sparefold::platform {

// How a text is set: family, weight and size in points, the letter spacing (points added between
// graphemes) and OpenType features in CSS syntax ("tnum 1").
struct TextFont {
  std::string family{};
  PangoWeight weight = PANGO_WEIGHT_NORMAL;
  double size = 12;
  double letterSpacing = 0;
  std::string features{};
};

// Where a line must fit: the widest it may be, and how far it may shrink (0.6 lets it go down to 60%
// of its size, letter spacing included) before the end is cut off with an ellipsis.
struct LineFit {
  double maxWidth = 0;
  double minimumScale = 1;
};

// One line of text laid out for one drawing context, shrunk and then truncated to fit when asked.
class TextLine {
 public:
  [[nodiscard]] static TextLine layOut(cairo_t* cr, std::string_view text, const TextFont& font,
                                       std::optional<LineFit> fit = std::nullopt);

  [[nodiscard]] double scale() const { return scale_; }  // of the font's size, in [minimumScale, 1]
  [[nodiscard]] bool truncated() const { return truncated_; }
  [[nodiscard]] double width() const;     // logical width in points
  [[nodiscard]] double height() const;    // logical height in points
  [[nodiscard]] double baseline() const;  // from the top, in points
  [[nodiscard]] int unknownGlyphs() const { return pango_layout_get_unknown_glyphs_count(layout_.get()); }
  [[nodiscard]] PangoLayout* layout() const { return layout_.get(); }

  // Draws the line with its top-left corner at (x, y), in the context's current source colour.
  void draw(cairo_t* cr, double x, double y) const;

 private:
  TextLine(GObjectHandle<PangoContext> context, GObjectHandle<PangoLayout> layout)
      : context_(std::move(context)), layout_(std::move(layout)) {}

  // Laid out at the font's own size with the fonts of `map`.
  [[nodiscard]] static TextLine setUp(cairo_t* cr, std::string_view text, const TextFont& font, PangoFontMap* map);
  void apply(const TextFont& font, double atScale);

  GObjectHandle<PangoContext> context_;
  GObjectHandle<PangoLayout> layout_;
  double scale_ = 1;
  bool truncated_ = false;
};

}  // namespace sparefold::platform
