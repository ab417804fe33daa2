#pragma once

#include <cairo.h>
#include <pango/pango.h>

#include <optional>
#include <string>
#include <string_view>

#include "sparefold/platform/Handles.h"

namespace sparefold::platform {

// The fonts every picture is drawn with, and nothing else: Inter for the sans and Vollkorn for the
// serif (a real SemiBold and tabular digits), then Noto's emoji, Arabic, Hebrew and Japanese fonts,
// in that order, for the characters those two lack (goal names are the user's text). All are loaded
// from Debian's font files, named one by one, into a font configuration of our own. The user's font
// settings never reach it, so a picture comes out the same on every machine with the same library
// versions.
struct PrivateFonts {
  static constexpr std::string_view sansFamily = "Inter";
  static constexpr std::string_view serifFamily = "Vollkorn";

  // The font map of the process with Inter and Vollkorn only, built on first use (thread-safe) and
  // kept: what almost every text needs.
  [[nodiscard]] static PangoFontMap* fontMap();

  // The same fonts followed by the fall-back ones, built only when a text has a character Inter and
  // Vollkorn lack: reading the fall-back files would cost every picture's process ~8 ms of CPU. A
  // text they cover is drawn the same in both maps, since they come first in each.
  [[nodiscard]] static PangoFontMap* fontMapWithFallbacks();

  // A text context for drawing on `cr` as it is now transformed: grayscale antialiasing, no hinting,
  // unrounded glyph positions, so layouts measure the same at every scale.
  [[nodiscard]] static GObjectHandle<PangoContext> context(cairo_t* cr, PangoFontMap* map = fontMap());

  // The file the font map gives for a family and weight: how tests see that no other font stood in.
  [[nodiscard]] static std::optional<std::string> resolvedFile(std::string_view family, PangoWeight weight);
};

}  // namespace sparefold::platform
