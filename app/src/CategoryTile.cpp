#include "sparefold/app/CategoryTile.h"

#include <array>
#include <string_view>
#include <utility>

#include "sparefold/presentation/art/ReceiptTileRow.h"
#include "sparefold/translation/Text.h"

namespace sparefold::app {
namespace {

using translation::tr;
using translation::translatable;

// The names of the categories the receipts have art for, in the user's language; a key of the user's
// own is their own word.
// TRANSLATORS: the names of the categories of a Diff, under their receipt tiles and beside their totals.
constexpr std::array<std::pair<std::string_view, const char*>, 5> knownNames{{
    {"coffee", translatable("Coffee")},
    {"dining", translatable("Dining")},
    {"shopping", translatable("Shopping")},
    {"transportation", translatable("Transportation")},
    {"entertainment", translatable("Entertainment")},
}};

}  // namespace

presentation::ReceiptPicture CategoryTile::picture() const {
  return presentation::ReceiptPictures::forCategoryKey(categoryKey);
}

std::string CategoryTile::displayName() const {
  // TRANSLATORS: the category of a Diff that has none.
  if (!categoryKey) return tr("Uncategorised");
  for (const auto& [key, name] : knownNames) {
    if (key == *categoryKey) return tr(name);
  }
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
