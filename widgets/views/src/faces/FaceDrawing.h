#pragma once

#include <cairo.h>
#include <pango/pango.h>
#include <unicode/locid.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "sparefold/goals/Goal.h"
#include "sparefold/platform/TextLine.h"
#include "sparefold/presentation/style/Color.h"
#include "sparefold/presentation/style/DynamicTypeSize.h"
#include "sparefold/presentation/style/TextStyle.h"

// What the widget faces share: their fonts, wrapped text and backgrounds.
namespace sparefold::widgets::faces {

// The inset of a face's content from the widget's edges where a face asks for the default padding.
inline constexpr double defaultPadding = 16;

[[nodiscard]] platform::TextFont sans(presentation::TextStyle style, presentation::DynamicTypeSize size,
                                      PangoWeight weight = PANGO_WEIGHT_NORMAL, double tracking = 0);
[[nodiscard]] platform::TextFont serif(presentation::TextStyle style, presentation::DynamicTypeSize size,
                                       PangoWeight weight, bool monospacedDigits = false);

// One line that shrinks to fit `maxWidth` down to `minimumScale`, then is cut off.
[[nodiscard]] platform::TextLine fittedLine(cairo_t* cr, std::string_view text, const platform::TextFont& font,
                                            double maxWidth, double minimumScale = 1);

// Text wrapped at words into at most `maxLines` lines of `maxWidth`, first shrunk (down to
// `minimumScale`) so that it fits, then cut off at the end of the last line; aligned as given.
[[nodiscard]] platform::TextLine wrappedText(cairo_t* cr, std::string_view text, const platform::TextFont& font,
                                             double maxWidth, int maxLines, double minimumScale,
                                             PangoAlignment alignment = PANGO_ALIGN_LEFT);

void fill(cairo_t* cr, presentation::Color color, double width, double height);

// The text in upper case by the rules of the locale's language.
[[nodiscard]] std::string upperCased(std::string_view text, const icu::Locale& locale);

// Characters as a reader counts them (grapheme clusters).
[[nodiscard]] std::int64_t characterCount(std::string_view text);

}  // namespace sparefold::widgets::faces
