/*
 * Builds fonts, lays out text and paints backgrounds for the widget faces. A face gets a font from
 * sans() or serif(), passes it to fittedLine() or wrappedText(), and measures the returned line
 * before drawing it. The two text helpers shrink differently: fittedLine() leaves it to TextLine's
 * own fitting, while wrappedText() lays the text out again at smaller and smaller scales. The text
 * counting and upper-casing go through ICU, so they work on Unicode text rather than bytes.
 */
#include "FaceDrawing.h"

#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "sparefold/platform/CairoSavedState.h"
#include "sparefold/platform/PrivateFonts.h"

namespace sparefold::widgets::faces {
namespace {

constexpr double shrinkStep = 0.05;

// Letter spacing shrinks with the size, so tracked text keeps its proportions at smaller scales.
platform::TextFont scaled(platform::TextFont font, double scale) {
  font.size *= scale;
  font.letterSpacing *= scale;
  return font;
}

platform::TextLine wrappedAt(cairo_t* cr, std::string_view text, const platform::TextFont& font, double maxWidth,
                             int maxLines, PangoAlignment alignment) {
  platform::TextLine line = platform::TextLine::layOut(cr, text, font);
  PangoLayout* layout = line.layout();
  // Pango takes widths in its own units, hence PANGO_SCALE. The clamp matters because a negative
  // width would mean no wrapping at all.
  pango_layout_set_width(layout, static_cast<int>(std::lround(std::max(0.0, maxWidth) * PANGO_SCALE)));
  pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  // A negative height tells Pango to count lines instead of units; together with the ellipsis mode
  // it cuts the text after `maxLines`.
  pango_layout_set_height(layout, -maxLines);
  pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
  pango_layout_set_alignment(layout, alignment);
  return line;
}

}  // namespace

platform::TextFont sans(presentation::TextStyle style, presentation::DynamicTypeSize size, PangoWeight weight,
                        double tracking) {
  return {.family = std::string(platform::PrivateFonts::sansFamily),
          .weight = weight,
          .size = presentation::TextStyles::pointSize(style, size),
          .letterSpacing = tracking};
}

platform::TextFont serif(presentation::TextStyle style, presentation::DynamicTypeSize size, PangoWeight weight,
                         bool monospacedDigits) {
  // Lining figures are always on; tabular ones are added on request, so that digits share one
  // width.
  return {.family = std::string(platform::PrivateFonts::serifFamily),
          .weight = weight,
          .size = presentation::TextStyles::pointSize(style, size),
          .features = monospacedDigits ? "tnum 1, lnum 1" : "lnum 1"};
}

platform::TextLine fittedLine(cairo_t* cr, std::string_view text, const platform::TextFont& font, double maxWidth,
                              double minimumScale) {
  return platform::TextLine::layOut(cr, text, font, platform::LineFit{std::max(0.0, maxWidth), minimumScale});
}

platform::TextLine wrappedText(cairo_t* cr, std::string_view text, const platform::TextFont& font, double maxWidth,
                               int maxLines, double minimumScale, PangoAlignment alignment) {
  // With a minimum of 0.8 this tries 1, 0.95, 0.9 and 0.85 and returns the first layout that needs
  // no ellipsis. A minimum of 1 skips the loop.
  for (double scale = 1; scale > minimumScale; scale -= shrinkStep) {
    platform::TextLine line = wrappedAt(cr, text, scaled(font, scale), maxWidth, maxLines, alignment);
    if (!pango_layout_is_ellipsized(line.layout())) return line;
  }
  // At the minimum scale the layout is accepted even if its end is cut off.
  return wrappedAt(cr, text, scaled(font, minimumScale), maxWidth, maxLines, alignment);
}

void fill(cairo_t* cr, presentation::Color color, double width, double height) {
  platform::CairoSavedState saved(cr);
  // Saving the cairo state does not save the path, so leftovers of an earlier path have to be
  // dropped or they would be filled too.
  cairo_new_path(cr);
  color.setSource(cr);
  cairo_rectangle(cr, 0, 0, width, height);
  cairo_fill(cr);
}

// The result can be longer than the input: a German ß becomes SS.
std::string upperCased(std::string_view text, const icu::Locale& locale) {
  icu::UnicodeString unicode =
      icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  std::string upper;
  unicode.toUpper(locale).toUTF8String(upper);
  return upper;
}

std::int64_t characterCount(std::string_view text) {
  icu::UnicodeString unicode =
      icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::BreakIterator> breaks(
      icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
  // Without a break iterator, code points are counted instead, so an e followed by a combining
  // accent counts as two rather than one.
  if (U_FAILURE(status)) return unicode.countChar32();
  breaks->setText(unicode);
  std::int64_t count = 0;
  // Each boundary after the start closes one character; empty text has none and gives 0.
  for (int32_t boundary = breaks->next(); boundary != icu::BreakIterator::DONE; boundary = breaks->next()) ++count;
  return count;
}

}  // namespace sparefold::widgets::faces
