/*
 * Shows a category tile as a GtkImage, drawn by Cairo at the display's scale and copied into a GDK
 * texture. The image carries its own copy of the tile, so a change of scale factor can draw it
 * afresh without the caller.
 */
#include "sparefold/app/CategoryTileImage.h"

#include "sparefold/platform/Handles.h"

namespace sparefold::app {
namespace {

constexpr const char* tileKey = "sparefold-category-tile";

// Cairo keeps premultiplied ARGB in native byte order: the memory format GDK calls its default.
GdkTexture* textureOf(const CategoryTile& tile, int scale) {
  platform::CairoSurfaceHandle pixels = tile.pixels(scale);
  const int height = cairo_image_surface_get_height(pixels.get());
  const int stride = cairo_image_surface_get_stride(pixels.get());
  // g_bytes_new copies the pixels, so the surface may be freed on return. The size counts stride
  // times height because Cairo may pad its rows.
  platform::Handle<GBytes, g_bytes_unref> bytes(
      g_bytes_new(cairo_image_surface_get_data(pixels.get()), static_cast<gsize>(stride) * static_cast<gsize>(height)));
  return gdk_memory_texture_new(cairo_image_surface_get_width(pixels.get()), height, GDK_MEMORY_DEFAULT, bytes.get(),
                                static_cast<gsize>(stride));
}

void draw(GtkImage* image) {
  // Reads the tile attached to the image, so it must not run before of() has stored it there.
  const auto* tile = static_cast<const CategoryTile*>(g_object_get_data(G_OBJECT(image), tileKey));
  // The image takes its own reference to the texture; the handle drops the one made here.
  platform::GObjectHandle<GdkTexture> texture(textureOf(*tile, gtk_widget_get_scale_factor(GTK_WIDGET(image))));
  gtk_image_set_from_paintable(image, GDK_PAINTABLE(texture.get()));
}

void scaleChanged(GObject* image, GParamSpec*, gpointer) { draw(GTK_IMAGE(image)); }

}  // namespace

GtkWidget* CategoryTileImage::of(const CategoryTile& tile) {
  GtkWidget* image =
      GTK_WIDGET(g_object_new(GTK_TYPE_IMAGE, "accessible-role", GTK_ACCESSIBLE_ROLE_PRESENTATION, nullptr));
  // An image shows its paintable at its pixel size, whatever the texture's own size.
  gtk_image_set_pixel_size(GTK_IMAGE(image), CategoryTile::size);
  // The image owns this copy and deletes it when it is finalised, so the caller's tile may go at
  // once.
  g_object_set_data_full(G_OBJECT(image), tileKey, new CategoryTile(tile),
                         [](gpointer data) { delete static_cast<CategoryTile*>(data); });
  g_signal_connect(image, "notify::scale-factor", G_CALLBACK(scaleChanged), nullptr);
  draw(GTK_IMAGE(image));
  return image;
}

}  // namespace sparefold::app
