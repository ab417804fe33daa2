#include "sparefold/app/CategoryTile.h"

#include "sparefold/presentation/art/ReceiptTileRow.h"

namespace sparefold::app {

presentation::ReceiptPicture CategoryTile::picture() const {
  return presentation::ReceiptPictures::forCategoryKey(categoryKey);
}

std::string CategoryTile::displayName() const {
  if (!categoryKey) return "Uncategorised";
  std::string shown = *categoryKey;
  if (!shown.empty() && shown[0] >= 'a' && shown[0] <= 'z') shown[0] = static_cast<char>(shown[0] - 'a' + 'A');
  return shown;
}

platform::CairoSurfaceHandle CategoryTile::pixels(int scale) const {
  platform::CairoSurfaceHandle surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size * scale, size * scale));
  {
    platform::CairoHandle cr(cairo_create(surface.get()));
    cairo_scale(cr.get(), scale, scale);
    presentation::ReceiptTileRow{.pictures = {picture()}, .size = size}.draw(cr.get(), size, size);
  }
  cairo_surface_flush(surface.get());
  return surface;
}

}  // namespace sparefold::app
