/*
 * Renders receipt artwork offscreen through cairo and compares the pixels with stored pictures.
 * Each golden test passes a name, a size and a drawing callback to one helper, which renders at a
 * shared scale and hands the surface to the comparison. The last test uses no stored picture: it
 * renders the same strip several times and checks the comparison against itself.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "sparefold/platform/DrawingSurface.h"
#include "sparefold/presentation/art/ReceiptPictureArt.h"
#include "sparefold/presentation/art/ReceiptTileRow.h"
#include "sparefold/presentation/style/Paper.h"
#include "sparefold/widgets/views/faces/ReceiptGoalStrip.h"
#include "tests/support/GoldenPicture.h"
#include "tests/support/ImageComparison.h"

// The receipt pictures against golden PNGs drawn on the CI machine's image.

namespace sparefold {
namespace {

constexpr double scale = 2;

using Drawing = std::function<void(cairo_t*)>;

// Runs the callback at once on a fresh surface, so callbacks may capture locals by reference.
// Sizes are in drawing units; at scale 2, a 48 × 48 picture covers 96 × 96 pixels.
platform::DrawingSurface render(double width, double height, const Drawing& draw) {
  platform::DrawingSurface surface(platform::PictureFormat::png, width, height, scale);
  draw(surface.context());
  return surface;
}

void expectMatchesGolden(const std::string& name, double width, double height, const Drawing& draw) {
  platform::DrawingSurface surface = render(width, height, draw);
  testing::expectMatchesGolden(name, surface);
}

TEST(ReceiptGolden, EveryPicture) {
  // Walks the enum, so a new picture is tested without an edit here and needs a golden under its
  // own case name.
  for (presentation::ReceiptPicture picture : allCases<presentation::ReceiptPicture>) {
    expectMatchesGolden("picture-" + std::string(caseName(picture)), 48, 48,
                        [&](cairo_t* cr) { presentation::ReceiptPictureArt{picture}.draw(cr, 48, 48); });
  }
}

TEST(ReceiptGolden, TileRow) {
  presentation::ReceiptTileRow row{
      {allCases<presentation::ReceiptPicture>.begin(), allCases<presentation::ReceiptPicture>.end()}, 26};
  expectMatchesGolden("tile-row", 200, 34, [&](cairo_t* cr) { row.draw(cr, 200, 34); });
}

TEST(ReceiptGolden, GoalStrip) {
  widgets::ReceiptGoalStrip strip{.name = "Summer trip to Lisbon", .fraction = 0.64, .amountLine = "$640 of $1,000"};
  expectMatchesGolden("goal-strip", 320, 60, [&](cairo_t* cr) { strip.draw(cr, 320, 60); });
}

// The comparator itself: it must pass a picture drawn a quarter pixel off, and still see a progress
// bar one percent longer, so its tolerance cannot quietly grow lax.
TEST(ReceiptGolden, ComparatorSeesAOnePercentChangeButNotDrift) {
  auto strip = [](double fraction, double shift) {
    return render(320, 60, [=](cairo_t* cr) {
      presentation::Paper::sheet.setSource(cr);  // the face under the strip, so the drift does not uncover nothing
      cairo_paint(cr);
      cairo_translate(cr, shift, shift);
      widgets::ReceiptGoalStrip{.name = "Bike", .fraction = fraction, .amountLine = "$640 of $1,000"}.draw(cr, 320, 60);
    });
  };
  platform::DrawingSurface reference = strip(0.64, 0);
  platform::DrawingSurface same = strip(0.64, 0);
  // The shift is in drawing units, so a quarter pixel at scale 2 is 0.25 / 2 = 0.125.
  platform::DrawingSurface drifted = strip(0.64, 0.25 / scale);
  platform::DrawingSurface onePercentMore = strip(0.65, 0);
  testing::Image expected = testing::imageOf(reference.surface());

  EXPECT_EQ(testing::compareImages(expected, testing::imageOf(same.surface())).pixelsOver, 0);
  EXPECT_TRUE(testing::compareImages(expected, testing::imageOf(drifted.surface())).same());
  EXPECT_GT(testing::compareImages(expected, testing::imageOf(onePercentMore.surface())).pixelsOver, 0);
  // Pictures of different sizes must be reported as such, here 640 × 120 pixels against a single
  // one.
  EXPECT_FALSE(testing::compareImages(expected, testing::Image{1, 1, {0}}).sameSize);
}

}  // namespace
}  // namespace sparefold
