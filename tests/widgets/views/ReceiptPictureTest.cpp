/*
 * Checks the receipt artwork at two levels: the values behind it and the pixels it leaves on a
 * surface. Category keys, circle path text, layer coordinates and the tile and polaroid measures
 * are compared as plain values. The goal strip and the polaroid are drawn on a PNG surface at
 * scale 1, read back as an image and probed at single pixels. The probes compare packed colours
 * made by opaque(), so they sit inside areas of one flat colour.
 */
#include "sparefold/widgets/views/ReceiptPicture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "sparefold/platform/DrawHandles.h"
#include "sparefold/platform/DrawingSurface.h"
#include "sparefold/widgets/views/Paper.h"
#include "sparefold/widgets/views/ReceiptGoalStrip.h"
#include "sparefold/widgets/views/ReceiptPolaroid.h"
#include "sparefold/widgets/views/ReceiptTileRow.h"
#include "sparefold/widgets/views/SVGPath.h"
#include "tests/support/ImageComparison.h"

namespace sparefold {
namespace {

// Keys match exactly and by the stored key, not by the picture's name: "transportation" gives
// rides, while "rides" itself falls to other, as do "Coffee", an empty key and no key.
TEST(ReceiptPicture, FollowsTheCategoryKey) {
  struct Case {
    std::optional<std::string_view> key;
    ReceiptPicture picture;
  };
  const Case cases[] = {
      {"coffee", ReceiptPicture::coffee},      {"dining", ReceiptPicture::dining},
      {"shopping", ReceiptPicture::shopping},  {"transportation", ReceiptPicture::rides},
      {"entertainment", ReceiptPicture::fun},  {"Coffee", ReceiptPicture::other},
      {"rides", ReceiptPicture::other},        {"", ReceiptPicture::other},
      {std::nullopt, ReceiptPicture::other},
  };
  for (const Case& c : cases) EXPECT_EQ(ReceiptPictures::forCategoryKey(c.key), c.picture) << c.key.value_or("(none)");
}

// The path starts at the leftmost point, 15 − 4 = 11, and goes round in two half circles, 2r to
// the right and 2r back. One arc could not do it, since an arc that ends where it starts is read
// as a line.
TEST(ReceiptPicture, CirclesAreWrittenWithFractions) {
  EXPECT_EQ(ReceiptPictures::circle(15, 37, 4), "M11.0 37.0a4.0 4.0 0 1 0 8.0 0a4.0 4.0 0 1 0 -8.0 0z");
  EXPECT_EQ(ReceiptPictures::circle(24, 26, 14.5), "M9.5 26.0a14.5 14.5 0 1 0 29.0 0a14.5 14.5 0 1 0 -29.0 0z");
}

// Every layer of every picture reads whole (nothing cut short by a stray command) and stays on the
// 48 × 48 grid.
TEST(ReceiptPicture, EveryLayerStaysOnTheGrid) {
  for (ReceiptPicture picture : allCases<ReceiptPicture>) {
    ASSERT_FALSE(ReceiptPictures::layers(picture).empty());
    for (const Layer& layer : ReceiptPictures::layers(picture)) {
      VectorPath path = SVGPath::path(layer.d);
      ASSERT_FALSE(path.elements().empty()) << layer.d;
      EXPECT_TRUE(layer.fill || layer.stroke) << layer.d;
      for (const auto& element : path.elements()) {
        for (const Point& point : element.points) {
          // The control points of curves are checked as well, so a layer fails when one of them
          // leaves the grid, even if the drawn curve stays on it.
          EXPECT_TRUE(point.x >= 0 && point.x <= 48 && point.y >= 0 && point.y <= 48) << layer.d;
        }
      }
    }
  }
}

TEST(ReceiptPicture, TileRowAndPolaroidMeasures) {
  ReceiptTileRow row{{ReceiptPicture::coffee, ReceiptPicture::fun}, 26};
  // For 26 the spacing is 0.18 × 26, the padding 0.16 × 26 and the corner radius a quarter of it.
  // The width is two tiles and one gap, 2 × 26 + 4.68, without the padding.
  EXPECT_NEAR(row.spacing(), 4.68, 1e-12);
  EXPECT_NEAR(row.padding(), 4.16, 1e-12);
  EXPECT_NEAR(row.cornerRadius(), 6.5, 1e-12);
  EXPECT_NEAR(row.width(), 56.68, 1e-12);

  struct Case {
    double width;
    double margin;
    double photoWidth;
    double photoHeight;
  };
  // The margin is 0.07 × 34 = 2.38, but 0.07 × 20 = 1.4 is raised to 2. The photo gets the width
  // less two margins, 34 − 4.76 = 29.24, and its height is 0.66 of that.
  const Case cases[] = {
      {34, 2.38, 29.24, 19.2984},
      {20, 2, 16, 10.56},  // the margin's minimum
  };
  for (const Case& c : cases) {
    ReceiptPolaroid polaroid{.width = c.width};
    EXPECT_NEAR(polaroid.margin(), c.margin, 1e-12) << c.width;
    EXPECT_NEAR(polaroid.photoWidth(), c.photoWidth, 1e-12) << c.width;
    EXPECT_NEAR(polaroid.photoHeight(), c.photoHeight, 1e-12) << c.width;
    // The 3.6 margins are one above the photo and 2.6 of paper below it.
    EXPECT_NEAR(polaroid.height(), c.photoHeight + 3.6 * c.margin, 1e-12) << c.width;
  }
}

// Packs a colour as 0xAARRGGBB with full alpha, the layout of a 32-bit Cairo pixel.
std::uint32_t opaque(Color color) {
  return 0xFF000000u | static_cast<std::uint32_t>(color.red) << 16 | static_cast<std::uint32_t>(color.green) << 8 |
         color.blue;
}

// The bar runs from x = 56 to x = 288 in a 300 × 60 strip with a 34-wide polaroid (12 padding, 10
// spacing); a
// fraction beyond 0…1 is drawn clamped.
TEST(ReceiptPicture, GoalStripBarIsClamped) {
  struct Case {
    double fraction;
    Color nearStart;
    Color nearEnd;
  };
  const Color track{213, 221, 210};
  const Case cases[] = {
      {1.3, Paper::green, Paper::green},
      {-0.2, track, track},
      {0.5, Paper::green, track},
  };
  for (const Case& c : cases) {
    platform::DrawingSurface surface(platform::PictureFormat::png, 300, 60, 1);
    ReceiptGoalStrip{.name = "Trip", .fraction = c.fraction}.draw(surface.context(), 300, 60);
    testing::Image image = testing::imageOf(surface.surface());
    // The bar's height in the strip is found by scanning column 150 downwards for the first row in
    // exactly the track or fill colour. At a fraction of 0.5 the fill ends at 56 + 232 / 2 = 172,
    // so the scan meets green there.
    int barY = -1;
    for (int y = 0; y < image.height && barY < 0; ++y) {
      if (image.at(150, y) == opaque(track) || image.at(150, y) == opaque(Paper::green)) barY = y;
    }
    ASSERT_GE(barY, 0) << c.fraction;
    // 62 and 282 lie 6 points inside the two ends of the bar.
    EXPECT_EQ(image.at(62, barY + 2), opaque(c.nearStart)) << c.fraction;
    EXPECT_EQ(image.at(282, barY + 2), opaque(c.nearEnd)) << c.fraction;
  }
}

// A photo fills the photo area; without one the area is pale green with a target in the middle.
TEST(ReceiptPicture, PolaroidShowsThePhotoOrATarget) {
  // A solid red picture, so scaling or cropping it to the photo area cannot change the colour that
  // is probed.
  platform::CairoSurfaceHandle photo(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 3, 2));
  platform::CairoHandle painter(cairo_create(photo.get()));
  cairo_set_source_rgb(painter.get(), 1, 0, 0);
  cairo_paint(painter.get());
  cairo_surface_flush(photo.get());

  const Color placeholder{201, 217, 204};
  struct Case {
    cairo_surface_t* image;
    Color nearCorner;  // inside the photo area, near its top-left corner
    Color centre;
  };
  const Case cases[] = {
      {photo.get(), Color{255, 0, 0}, Color{255, 0, 0}},
      {nullptr, placeholder, Paper::green},
  };
  for (const Case& c : cases) {
    platform::DrawingSurface surface(platform::PictureFormat::png, 100, 100, 1);
    ReceiptPolaroid polaroid{.image = c.image, .width = 100};
    polaroid.draw(surface.context());
    testing::Image image = testing::imageOf(surface.surface());
    // At width 100 the margin is 7, so the photo area starts at (7, 7) and this point is well
    // inside it.
    EXPECT_EQ(image.at(14, 14), opaque(c.nearCorner)) << (c.image ? "photo" : "none");
    EXPECT_EQ(image.at(50, static_cast<int>(polaroid.margin() + polaroid.photoHeight() / 2)), opaque(c.centre))
        << (c.image ? "photo" : "none");
    // Halfway down the paper below the photo: 7 + 56.76 + 9.1 = 72.86, cut to row 72.
    int bottomMargin = static_cast<int>(polaroid.margin() + polaroid.photoHeight() + 1.3 * polaroid.margin());
    EXPECT_EQ(image.at(50, bottomMargin), opaque(Color::white()));
  }
}

}  // namespace
}  // namespace sparefold
