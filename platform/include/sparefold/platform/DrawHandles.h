#pragma once

#include <cairo.h>
#include <pango/pango.h>

#include "sparefold/platform/Handles.h"

namespace sparefold::platform {

// Owning handles of the drawing libraries' objects (cairo's and pango's own release functions).
using CairoHandle = Handle<cairo_t, cairo_destroy>;
using CairoSurfaceHandle = Handle<cairo_surface_t, cairo_surface_destroy>;
using CairoPatternHandle = Handle<cairo_pattern_t, cairo_pattern_destroy>;
using CairoFontOptionsHandle = Handle<cairo_font_options_t, cairo_font_options_destroy>;
using PangoFontDescriptionHandle = Handle<PangoFontDescription, pango_font_description_free>;
using PangoAttrListHandle = Handle<PangoAttrList, pango_attr_list_unref>;

}  // namespace sparefold::platform
