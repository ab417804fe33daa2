#include "sparefold/platform/PrivateFonts.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-font.h>
#include <pango/pangofc-fontmap.h>

#include <array>

#include "sparefold/platform/DrawHandles.h"

namespace sparefold::platform {
namespace {

// Debian's files (fonts-inter, fonts-vollkorn): only the weights the faces use.
constexpr std::array fontFiles{
    "/usr/share/fonts/opentype/inter/Inter-Regular.otf",
    "/usr/share/fonts/opentype/inter/Inter-Medium.otf",
    "/usr/share/fonts/opentype/inter/Inter-SemiBold.otf",
    "/usr/share/fonts/opentype/inter/Inter-Bold.otf",
    "/usr/share/fonts/truetype/vollkorn/Vollkorn-Regular.ttf",
    "/usr/share/fonts/truetype/vollkorn/Vollkorn-SemiBold.ttf",
};

// A writable cache folder keeps fontconfig from complaining; the files are read directly.
constexpr const char* configurationText = "<fontconfig><cachedir prefix=\"xdg\">fontconfig</cachedir></fontconfig>";

PangoFontMap* makeFontMap() {
  FcConfig* configuration = FcConfigCreate();
  FcConfigParseAndLoadFromMemory(configuration, reinterpret_cast<const FcChar8*>(configurationText), FcTrue);
  for (const char* file : fontFiles) FcConfigAppFontAddFile(configuration, reinterpret_cast<const FcChar8*>(file));
  PangoFontMap* map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
  pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(map), configuration);
  FcConfigDestroy(configuration);
  return map;
}

}  // namespace

PangoFontMap* PrivateFonts::fontMap() {
  static PangoFontMap* const map = makeFontMap();
  return map;
}

GObjectHandle<PangoContext> PrivateFonts::context(cairo_t* cr) {
  GObjectHandle<PangoContext> context(pango_font_map_create_context(fontMap()));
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
  if (FcPatternGetString(pango_fc_font_get_pattern(PANGO_FC_FONT(font.get())), FC_FILE, 0, &file) != FcResultMatch) {
    return std::nullopt;
  }
  return std::string(reinterpret_cast<const char*>(file));
}

}  // namespace sparefold::platform
