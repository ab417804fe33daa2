#include "sparefold/app/CategoryTile.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "sparefold/presentation/art/ReceiptTileRow.h"
#include "tests/support/ImageComparison.h"

// The tiles the window puts beside a category: the widget faces' own drawing of its picture, at the
// screen's scale, under the category's name.

namespace sparefold {
namespace {

using app::CategoryTile;
using presentation::ReceiptPicture;

// How a face draws the one tile of `picture` in a tile row of its own.
platform::CairoSurfaceHandle facesTile(ReceiptPicture picture, int scale) {
  const int side = CategoryTile::size * scale;
  platform::CairoSurfaceHandle surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side));
  platform::CairoHandle cr(cairo_create(surface.get()));
  cairo_scale(cr.get(), scale, scale);
  presentation::ReceiptTileRow{.pictures = {picture}, .size = CategoryTile::size}.draw(cr.get(), CategoryTile::size,
                                                                                       CategoryTile::size);
  cairo_surface_flush(surface.get());
  return surface;
}

TEST(AppCategoryTile, IsTheFacesTileOfItsCategoryUnderItsName) {
  struct Case {
    std::optional<std::string> key;
    ReceiptPicture picture;
    std::string name;
  };
  const Case cases[] = {
      {"coffee", ReceiptPicture::coffee, "Coffee"},
      {"transportation", ReceiptPicture::rides, "Transportation"},
      {"entertainment", ReceiptPicture::fun, "Entertainment"},
      {"groceries", ReceiptPicture::other, "Groceries"},  // a category of the user's own
      {"Coffee", ReceiptPicture::other, "Coffee"},        // keys are case-sensitive
      {"über", ReceiptPicture::other, "über"},            // only an ASCII letter is capitalised
      {std::nullopt, ReceiptPicture::other, "Uncategorised"},
  };
  for (const Case& c : cases) {
    const CategoryTile tile{c.key};
    SCOPED_TRACE(c.key.value_or("(none)"));
    EXPECT_EQ(tile.picture(), c.picture);
    EXPECT_EQ(tile.displayName(), c.name);
    for (int scale : {1, 2, 3}) {
      const testing::Image shown = testing::imageOf(tile.pixels(scale).get());
      EXPECT_EQ(shown.width, CategoryTile::size * scale);
      EXPECT_EQ(shown.height, CategoryTile::size * scale);
      const testing::ImageDifference difference =
          testing::compareImages(testing::imageOf(facesTile(c.picture, scale).get()), shown, 0, 0);
      EXPECT_TRUE(difference.same()) << "scale " << scale << ": " << difference.pixelsOver << " pixels differ";
    }
  }
}

// The rounded square fills the tile but for its corners, which show the page beneath, light or dark.
TEST(AppCategoryTile, IsOpaqueButForItsRoundedCorners) {
  const testing::Image shown = testing::imageOf(CategoryTile{"dining"}.pixels(2).get());
  const int last = shown.width - 1;
  for (auto [x, y] : {std::pair{0, 0}, {last, 0}, {0, last}, {last, last}}) EXPECT_EQ(shown.at(x, y) >> 24, 0u);
  for (auto [x, y] : {std::pair{last / 2, 2}, {2, last / 2}, {last / 2, last / 2}}) {
    EXPECT_EQ(shown.at(x, y) >> 24, 0xFFu) << x << ", " << y;
  }
}

}  // namespace
}  // namespace sparefold
