#include "sparefold/platform/PrivateFonts.h"

#include <fontconfig/fontconfig.h>
// Needs fontconfig.h before it, which it does not include itself.
#include <fontconfig/fcfreetype.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-font.h>
#include <pango/pangofc-fontmap.h>

#include <array>
#include <span>

#include "sparefold/platform/DrawHandles.h"

namespace sparefold::platform {
namespace {

// Debian's files, only the weights drawn: Inter and Vollkorn (fonts-inter, fonts-vollkorn).
constexpr std::array primaryFiles{
    "/usr/share/fonts/opentype/inter/Inter-Regular.otf",
    "/usr/share/fonts/opentype/inter/Inter-Medium.otf",
    "/usr/share/fonts/opentype/inter/Inter-SemiBold.otf",
    "/usr/share/fonts/opentype/inter/Inter-Bold.otf",
    "/usr/share/fonts/truetype/vollkorn/Vollkorn-Regular.ttf",
    "/usr/share/fonts/truetype/vollkorn/Vollkorn-SemiBold.ttf",
};

// What stands in for the characters those lack: emoji (fonts-noto-color-emoji), Arabic and Hebrew
// (fonts-noto-core).
constexpr std::array fallbackFiles{
    "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf",
    "/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf",
    "/usr/share/fonts/truetype/noto/NotoSansArabic-Bold.ttf",
    "/usr/share/fonts/truetype/noto/NotoSansHebrew-Regular.ttf",
    "/usr/share/fonts/truetype/noto/NotoSansHebrew-Bold.ttf",
};

// Chinese, Japanese and Korean (fonts-noto-cjk). Each collection holds the same glyphs ten times over
// (Japanese, Korean and Chinese faces, proportional and mono); only its first face, Japanese, is read,
// which keeps building the font map a few milliseconds rather than forty.
constexpr std::array cjkCollections{
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc",
};
constexpr unsigned japaneseFace = 0;

// A writable cache folder keeps fontconfig from complaining; the files are read directly.
//
// Every family asked for is followed, bound as strongly, by the same families in the same order, so
// the font that draws a character the asked one lacks never depends on the language the text is
// taken to be in (fontconfig ranks a weakly bound family below the language).
//
// Colour emoji are bitmaps of one size (109 pixels): they are scaled to the size asked, as the
// system's own configuration does, or they would be drawn five times too big.
constexpr const char* configurationText = R"(<fontconfig>
  <cachedir prefix="xdg">fontconfig</cachedir>
  <match target="pattern">
    <edit name="family" mode="append_last" binding="strong">
      <string>Inter</string><string>Vollkorn</string><string>Noto Color Emoji</string>
      <string>Noto Sans Arabic</string><string>Noto Sans Hebrew</string><string>Noto Sans CJK JP</string>
    </edit>
  </match>
  <match target="font">
    <test name="outline"><bool>false</bool></test>
    <edit name="pixelsizefixupfactor" mode="assign">
      <divide><name target="pattern">pixelsize</name><name target="font">pixelsize</name></divide>
    </edit>
  </match>
  <match target="font">
    <test name="outline"><bool>false</bool></test>
    <edit name="matrix" mode="assign">
      <times><name>matrix</name><matrix>
        <name>pixelsizefixupfactor</name><double>0</double><double>0</double><name>pixelsizefixupfactor</name>
      </matrix></times>
    </edit>
    <edit name="size" mode="assign"><divide><name>size</name><name>pixelsizefixupfactor</name></divide></edit>
  </match>
</fontconfig>)";

void addFiles(FcConfig* configuration, std::span<const char* const> files) {
  for (const char* file : files) FcConfigAppFontAddFile(configuration, reinterpret_cast<const FcChar8*>(file));
}

FcConfig* makeConfiguration(bool withFallbacks) {
  FcConfig* configuration = FcConfigCreate();
  FcConfigParseAndLoadFromMemory(configuration, reinterpret_cast<const FcChar8*>(configurationText), FcTrue);
  addFiles(configuration, primaryFiles);
  if (!withFallbacks) return configuration;
  addFiles(configuration, fallbackFiles);
  if (FcFontSet* fonts = FcConfigGetFonts(configuration, FcSetApplication)) {
    for (const char* file : cjkCollections) {
      FcFreeTypeQueryAll(reinterpret_cast<const FcChar8*>(file), japaneseFace, nullptr, nullptr, fonts);
    }
  }
  return configuration;
}

PangoFontMap* makeFontMap(bool withFallbacks) {
  FcConfig* configuration = makeConfiguration(withFallbacks);
  PangoFontMap* map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
  pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(map), configuration);
  FcConfigDestroy(configuration);
  return map;
}

}  // namespace

PangoFontMap* PrivateFonts::fontMap() {
  static PangoFontMap* const map = makeFontMap(false);
  return map;
}

PangoFontMap* PrivateFonts::fontMapWithFallbacks() {
  static PangoFontMap* const map = makeFontMap(true);
  return map;
}

GObjectHandle<PangoContext> PrivateFonts::context(cairo_t* cr, PangoFontMap* map) {
  GObjectHandle<PangoContext> context(pango_font_map_create_context(map));
  CairoFontOptionsHandle options(cairo_font_options_create());
  cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
  pango_cairo_context_set_font_options(context.get(), options.get());
  pango_context_set_round_glyph_positions(context.get(), FALSE);
  pango_cairo_update_context(cr, context.get());
  return context;
}

std::optional<std::string> PrivateFonts::resolvedFile(std::string_view family, PangoWeight weight) {
  // Nothing is drawn here; the one-pixel surface only supplies the cairo context that context
  // needs.
  CairoSurfaceHandle surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1));
  CairoHandle cr(cairo_create(surface.get()));
  GObjectHandle<PangoContext> textContext = context(cr.get());
  PangoFontDescriptionHandle description(pango_font_description_new());
  pango_font_description_set_family(description.get(), std::string(family).c_str());
  pango_font_description_set_weight(description.get(), weight);
  pango_font_description_set_absolute_size(description.get(), 12 * PANGO_SCALE);
  GObjectHandle<PangoFont> font(pango_font_map_load_font(fontMap(), textContext.get(), description.get()));
  if (!font || !PANGO_IS_FC_FONT(font.get())) return std::nullopt;
  FcChar8* file = nullptr;
  // Fontconfig picks the closest match, so the file may belong to another family than the one
  // asked for. The string belongs to the pattern and is copied on return.
  if (FcPatternGetString(pango_fc_font_get_pattern(PANGO_FC_FONT(font.get())), FC_FILE, 0, &file) != FcResultMatch) {
    return std::nullopt;
  }
  return std::string(reinterpret_cast<const char*>(file));
}

}  // namespace sparefold::platform
