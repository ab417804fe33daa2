/*
 * Checks the receipt artwork by its numbers and by single pixels, without stored pictures. The
 * first tests cover the data: which picture a category key selects, how circles become SVG path
 * text, and whether the parsed layers stay on their grid. The later ones cover layout measures,
 * then draw a goal strip and a polaroid at scale 1, where one unit is one pixel, and probe chosen
 * points. Those probe positions follow from the measures, so a change in proportions can move them
 * off their targets.
 */
#include "sparefold/presentation/art/ReceiptPicture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "sparefold/platform/DrawHandles.h"
#include "sparefold/platform/DrawingSurface.h"
#include "sparefold/presentation/art/ReceiptTileRow.h"
#include "sparefold/presentation/art/SVGPath.h"
#include "sparefold/presentation/style/Paper.h"
#include "sparefold/widgets/views/faces/ReceiptGoalStrip.h"
#include "sparefold/widgets/views/faces/ReceiptPolaroid.h"
#include "tests/support/ImageComparison.h"

namespace sparefold {
namespace {

// Keys match exactly and by case: "Coffee" is not "coffee", and "rides" names a picture while its
// key is "transportation". Whatever is not a known key, the empty and the absent one included,
// falls back to other.
TEST(ReceiptPicture, FollowsTheCategoryKey) {
  struct Case {
    std::optional<std::string_view> key;
    presentation::ReceiptPicture picture;
  };
  const Case cases[] = {
      {"coffee", presentation::ReceiptPicture::coffee},     {"dining", presentation::ReceiptPicture::dining},
      {"shopping", presentation::ReceiptPicture::shopping}, {"transportation", presentation::ReceiptPicture::rides},
      {"entertainment", presentation::ReceiptPicture::fun}, {"Coffee", presentation::ReceiptPicture::other},
      {"rides", presentation::ReceiptPicture::other},       {"", presentation::ReceiptPicture::other},
      {std::nullopt, presentation::ReceiptPicture::other},
  };
  for (const Case& c : cases)
    EXPECT_EQ(presentation::ReceiptPictures::forCategoryKey(c.key), c.picture) << c.key.value_or("(none)");
}

// The path starts at the circle's left edge and goes round in two half arcs, because SVG drops an
// arc whose ends coincide. For (15, 37, 4) it starts at 15 - 4 = 11 and each arc spans 2 * 4 = 8.
TEST(ReceiptPicture, CirclesAreWrittenWithFractions) {
  EXPECT_EQ(presentation::ReceiptPictures::circle(15, 37, 4), "M11.0 37.0a4.0 4.0 0 1 0 8.0 0a4.0 4.0 0 1 0 -8.0 0z");
  EXPECT_EQ(presentation::ReceiptPictures::circle(24, 26, 14.5),
            "M9.5 26.0a14.5 14.5 0 1 0 29.0 0a14.5 14.5 0 1 0 -29.0 0z");
}

// Every layer of every picture reads whole (nothing cut short by a stray command) and stays on the
// 48 × 48 grid.
TEST(ReceiptPicture, EveryLayerStaysOnTheGrid) {
  for (presentation::ReceiptPicture picture : allCases<presentation::ReceiptPicture>) {
    // Without this check a picture with no layers would pass, since the loop below would have
    // nothing to look at.
    ASSERT_FALSE(presentation::ReceiptPictures::layers(picture).empty());
    for (const presentation::Layer& layer : presentation::ReceiptPictures::layers(picture)) {
      presentation::VectorPath path = presentation::SVGPath::path(layer.d);
      ASSERT_FALSE(path.elements().empty()) << layer.d;
      // A layer with neither fill nor stroke would leave no mark.
      EXPECT_TRUE(layer.fill || layer.stroke) << layer.d;
      for (const auto& element : path.elements()) {
        // Only the path's own points are measured, edges 0 and 48 included; the width of a stroke
        // is not added.
        for (const presentation::Point& point : element.points) {
          EXPECT_TRUE(point.x >= 0 && point.x <= 48 && point.y >= 0 && point.y <= 48) << layer.d;
        }
      }
    }
  }
}

TEST(ReceiptPicture, TileRowAndPolaroidMeasures) {
  // For a tile of 26 the spacing is 0.18 * 26 = 4.68, the padding 0.16 * 26 = 4.16 and the radius
  // 26 / 4 = 6.5. The width is 2 * 26 + 4.68 = 56.68, so it leaves the padding out.
  presentation::ReceiptTileRow row{{presentation::ReceiptPicture::coffee, presentation::ReceiptPicture::fun}, 26};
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
  // The margin is 7% of the width but at least 2: 34 gives 2.38, while 20 would give 1.4 and gets
  // 2. The photo is what two margins leave, 34 - 4.76 = 29.24, and its height is 0.66 of that.
  const Case cases[] = {
      {34, 2.38, 29.24, 19.2984}, {20, 2, 16, 10.56},  // the margin's minimum
  };
  for (const Case& c : cases) {
    widgets::ReceiptPolaroid polaroid{.width = c.width};
    EXPECT_NEAR(polaroid.margin(), c.margin, 1e-12) << c.width;
    EXPECT_NEAR(polaroid.photoWidth(), c.photoWidth, 1e-12) << c.width;
    EXPECT_NEAR(polaroid.photoHeight(), c.photoHeight, 1e-12) << c.width;
    EXPECT_NEAR(polaroid.height(), c.photoHeight + 3.6 * c.margin, 1e-12) << c.width;
  }
}

// Packs a colour as 0xAARRGGBB with full alpha, the form image.at is compared with. The track
// colour 213, 221, 210 becomes 0xFFD5DDD2.
std::uint32_t opaque(presentation::Color color) {
  return 0xFF000000u | static_cast<std::uint32_t>(color.red) << 16 | static_cast<std::uint32_t>(color.green) << 8 |
         color.blue;
}

// The bar runs from x = 56 to x = 288 in a 300 × 60 strip with a 34-wide polaroid (12 padding, 10
// spacing); a
// fraction beyond 0…1 is drawn clamped.
TEST(ReceiptPicture, GoalStripBarIsClamped) {
  struct Case {
    double fraction;
    presentation::Color nearStart;
    presentation::Color nearEnd;
  };
  const presentation::Color track{213, 221, 210};
  // At 0.5 the fill ends at 56 + 232 / 2 = 172, so the left probe at 62 is green and the right one
  // at 282 still shows the track.
  const Case cases[] = {
      {1.3, presentation::Paper::green, presentation::Paper::green},
      {-0.2, track, track},
      {0.5, presentation::Paper::green, track},
  };
  for (const Case& c : cases) {
    platform::DrawingSurface surface(platform::PictureFormat::png, 300, 60, 1);
    widgets::ReceiptGoalStrip{.name = "Trip", .fraction = c.fraction}.draw(surface.context(), 300, 60);
    testing::Image image = testing::imageOf(surface.surface());
    // Finds the bar by scanning down column 150, which lies right of the polaroid and inside the
    // bar. It stays -1 when no row has a bar colour, and the assertion then stops before a
    // negative row is read.
    int barY = -1;
    for (int y = 0; y < image.height && barY < 0; ++y) {
      if (image.at(150, y) == opaque(track) || image.at(150, y) == opaque(presentation::Paper::green)) barY = y;
    }
    ASSERT_GE(barY, 0) << c.fraction;
    EXPECT_EQ(image.at(62, barY + 2), opaque(c.nearStart)) << c.fraction;
    EXPECT_EQ(image.at(282, barY + 2), opaque(c.nearEnd)) << c.fraction;
  }
}

// A photo fills the photo area; without one the area is pale green with a target in the middle.
TEST(ReceiptPicture, PolaroidShowsThePhotoOrATarget) {
  // The table below borrows this surface as a raw pointer, so the handle has to outlive the loop.
  platform::CairoSurfaceHandle photo(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 3, 2));
  platform::CairoHandle painter(cairo_create(photo.get()));
  cairo_set_source_rgb(painter.get(), 1, 0, 0);
  cairo_paint(painter.get());
  // Cairo may hold drawing back; the flush completes it before the pixels are used as a source.
  cairo_surface_flush(photo.get());

  const presentation::Color placeholder{201, 217, 204};
  struct Case {
    cairo_surface_t* image;
    presentation::Color nearCorner;  // inside the photo area, near its top-left corner
    presentation::Color centre;
  };
  const Case cases[] = {
      {photo.get(), presentation::Color{255, 0, 0}, presentation::Color{255, 0, 0}},
      {nullptr, placeholder, presentation::Paper::green},
  };
  for (const Case& c : cases) {
    platform::DrawingSurface surface(platform::PictureFormat::png, 100, 100, 1);
    // At width 100 the margin is 7 and the photo 86 × 56.76. The probe at (14, 14) is thus 7
    // inside the corner, and the centre probe falls on row 35.
    widgets::ReceiptPolaroid polaroid{.image = c.image, .width = 100};
    polaroid.draw(surface.context());
    testing::Image image = testing::imageOf(surface.surface());
    EXPECT_EQ(image.at(14, 14), opaque(c.nearCorner)) << (c.image ? "photo" : "none");
    EXPECT_EQ(image.at(50, static_cast<int>(polaroid.margin() + polaroid.photoHeight() / 2)), opaque(c.centre))
        << (c.image ? "photo" : "none");
    // The frame is 3.6 margins higher than the photo, one above and 2.6 below, so 1.3 margins
    // under the photo is the middle of the lower border: row 72 here.
    int bottomMargin = static_cast<int>(polaroid.margin() + polaroid.photoHeight() + 1.3 * polaroid.margin());
    EXPECT_EQ(image.at(50, bottomMargin), opaque(presentation::Color::white()));
  }
}

}  // namespace
}  // namespace sparefold
