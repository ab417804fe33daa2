#pragma once

#include <glib-object.h>

#include <memory>

namespace sparefold::platform {

// Releases an object of a C library with that library's own function.
template <auto release>
struct ReleaseWith {
  template <typename T>
  void operator()(T* object) const {
    release(object);
  }
};

// An owning handle to an object of a C library: it is released when the handle goes, exactly once,
// whatever path the code takes. Another library's type is one more line of the same kind, e.g.
//   using CairoHandle = Handle<cairo_t, cairo_destroy>;
template <typename T, auto release>
using Handle = std::unique_ptr<T, ReleaseWith<release>>;

// Any GObject: GDBusConnection, GFile, GDesktopAppInfo, JsonParser, GdkPixbuf, PangoLayout, …
template <typename T>
using GObjectHandle = Handle<T, g_object_unref>;

using GVariantHandle = Handle<GVariant, g_variant_unref>;
using GVariantIterHandle = Handle<GVariantIter, g_variant_iter_free>;
using GTextHandle = Handle<gchar, g_free>;       // a text GLib allocated for the caller
using GStrvHandle = Handle<gchar*, g_strfreev>;  // a null-terminated list of such texts
using GErrorHandle = Handle<GError, g_error_free>;
using GListHandle = Handle<GList, g_list_free>;  // the list's links, not what they point to
using GMainContextHandle = Handle<GMainContext, g_main_context_unref>;
using GMainLoopHandle = Handle<GMainLoop, g_main_loop_unref>;
using GUriHandle = Handle<GUri, g_uri_unref>;

}  // namespace sparefold::platform
