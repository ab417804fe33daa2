#include "sparefold/intents/GoalSiriCard.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "sparefold/platform/DrawHandles.h"
#include "sparefold/platform/DrawnTextRecording.h"
#include "tests/intents/VoiceFolder.h"
#include "tests/support/GoldenPicture.h"
#include "tests/support/ImageComparison.h"

// The goal card against golden PNGs (`UPDATE_GOLDENS=1` draws them afresh: look at them before
// committing), and the geometry a person would notice first: the header's height and the bar's fill.

namespace sparefold::intents {
namespace {

namespace fs = std::filesystem;
using testing::VoiceFolder;

// Used both to draw the card and to turn points into pixels in colourAt. The two have to agree, or
// the samples land in the wrong place.
constexpr double scale = 2;

// A landscape photo: sky over a green field with a sun, so that cropping and the shade show.
void writeLandscape(const fs::path& path) {
  fs::create_directories(path.parent_path());
  platform::CairoSurfaceHandle surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1200, 800));
  platform::CairoHandle cr(cairo_create(surface.get()));
  cairo_set_source_rgb(cr.get(), 0.55, 0.75, 0.95);
  cairo_paint(cr.get());
  cairo_set_source_rgb(cr.get(), 0.30, 0.62, 0.30);
  cairo_rectangle(cr.get(), 0, 480, 1200, 320);
  cairo_fill(cr.get());
  cairo_set_source_rgb(cr.get(), 1.0, 0.85, 0.30);
  cairo_arc(cr.get(), 900, 220, 110, 0, 6.2832);
  cairo_fill(cr.get());
  ASSERT_EQ(cairo_surface_write_to_png(surface.get(), path.c_str()), CAIRO_STATUS_SUCCESS);
}

void expectMatchesGolden(const std::string& name, const GoalSiriCard& card) {
  platform::DrawingSurface surface = card.draw(platform::PictureFormat::png, scale);
  testing::expectMatchesGolden(name, surface);
}

GoalSiriCard cardOf(const VoiceFolder& folder, const documents::VoiceDocument::Goal& goal) {
  return GoalSiriCard::of(goal, folder.voice());
}

// GoogleTest makes a new fixture for each test, so each one gets its own folder and photo.
class GoalSiriCardTest : public ::testing::Test {
 protected:
  void SetUp() override { writeLandscape(folder_.path() / "GoalPhotos" / "field.png"); }
  VoiceFolder folder_;
};

TEST_F(GoalSiriCardTest, MatchesTheGoldens) {
  expectMatchesGolden(
      "siri-card-photo",
      cardOf(folder_,
             {.id = "a", .name = "Summer trip to Lisbon", .line = "L", .photoRef = "field.png", .fraction = 0.64}));
  expectMatchesGolden("siri-card-dark-text", cardOf(folder_, {.id = "b",
                                                              .name = "Summer trip to Lisbon",
                                                              .line = "L",
                                                              .photoRef = "field.png",
                                                              .darkText = true,
                                                              .fraction = 0.25}));
  expectMatchesGolden("siri-card-no-photo",
                      cardOf(folder_, {.id = "c", .name = "New laptop", .line = "L", .fraction = 0.1}));
}

TEST_F(GoalSiriCardTest, APhotoGivesTheHeaderItsFixedHeightAndAMissingOneTheNameAlone) {
  // Only the file name of the reference counts, so this path finds the fixture's photo.
  GoalSiriCard withPhoto =
      cardOf(folder_, {.id = "a", .name = "Bike", .line = "L", .photoRef = "/elsewhere/field.png"});
  ASSERT_TRUE(withPhoto.photo.has_value());
  // From the top: margin 16, photo 160, gap 8, bar 4, margin 16, which makes 204 points.
  EXPECT_DOUBLE_EQ(withPhoto.height(), 16 + 160 + 8 + 4 + 16);
  GoalSiriCard missing = cardOf(folder_, {.id = "b", .name = "Bike", .line = "L", .photoRef = "gone.png"});
  EXPECT_FALSE(missing.photo.has_value());
  // Without a photo the fixed parts come to 44 points and the name adds its own height. That
  // depends on the font, so the test accepts 10 to 40 points for it.
  EXPECT_GT(missing.height(), 16 + 8 + 4 + 16 + 10.0);
  EXPECT_LT(missing.height(), 16 + 8 + 4 + 16 + 40.0);
}

// Goals named in Japanese with an emoji, in Arabic, in yen: every character drawn, none as the
// missing-glyph box; the first held to a golden.
TEST_F(GoalSiriCardTest, DrawsEveryScript) {
  const std::string names[] = {
      "\u4eac\u90fd\u306e\u6625 \U0001f338 \u00a5",
      "\u0631\u062d\u0644\u0629 \u0625\u0644\u0649 \u0645\u0631\u0627\u0643\u0634 \U0001f42a",
      "\u05d8\u05d9\u05d5\u05dc \u00a5120,000",
  };
  for (const std::string& name : names) {
    GoalSiriCard card{.name = name, .line = "L", .photo = std::nullopt, .darkText = false, .fraction = 0.37};
    platform::DrawnTextRecording recording;
    platform::DrawingSurface surface = card.draw(platform::PictureFormat::png, scale);
    EXPECT_EQ(recording.lines(), std::vector<std::string>{name});
    EXPECT_EQ(recording.linesWithMissingGlyphs(), std::vector<std::string>{});
    if (name == names[0]) testing::expectMatchesGolden("siri-card-scripts", surface);
  }
}

// The colour at a point of the card, in points, as 0–255 components.
std::array<int, 3> colourAt(const testing::Image& image, double x, double y) {
  std::uint32_t pixel = image.at(static_cast<int>(x * scale), static_cast<int>(y * scale));
  // The pixel holds red, green and blue in its lower 24 bits, so 0x0A4729 gives 10, 71 and 41.
  return {static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
          static_cast<int>(pixel & 0xFF)};
}

// Within a unit per component: cairo rounds 0.16 × 255 either way.
bool isGreen(const std::array<int, 3>& colour) {
  const std::array<int, 3> green{10, 71, 41};  // 0.04, 0.28, 0.16
  for (std::size_t index = 0; index < 3; ++index) {
    if (std::abs(colour[index] - green[index]) > 1) return false;
  }
  return true;
}

TEST_F(GoalSiriCardTest, TheBarIsFilledInTheApplicationsGreenUpToTheFraction) {
  struct Case {
    double fraction;
    double filledTo;  // in points from the bar's start; the bar is 328 points long
  };
  // The fill is 328 times the fraction, so 0.25 gives 82. Fractions outside 0 to 1 are held to the
  // ends: 1.7 fills the bar and -0.3 leaves it empty.
  const Case cases[] = {{0.5, 164}, {0.25, 82}, {1.0, 328}, {1.7, 328}, {-0.3, 0}, {0, 0}};
  for (const Case& c : cases) {
    GoalSiriCard card{.name = "Bike", .line = "L", .photo = std::nullopt, .darkText = false, .fraction = c.fraction};
    platform::DrawingSurface surface = card.draw(platform::PictureFormat::png, scale);
    testing::Image image = testing::imageOf(surface.surface());
    // Up from the card's bottom edge: the 16-point margin, then half of the 4-point bar.
    double barMiddle = card.height() - 16 - 2;
    // Samples lie 3 points either side of the fill's end, clear of its edge. For 0.5 that is x =
    // 177, which must be green, and x = 183, which must not. An empty bar has no green point to
    // sample, and for a full one the second point would lie beyond the bar, so those checks are
    // skipped.
    if (c.filledTo > 4) {
      EXPECT_TRUE(isGreen(colourAt(image, 16 + c.filledTo - 3, barMiddle))) << c.fraction;
    }
    if (c.filledTo < 325) {
      EXPECT_FALSE(isGreen(colourAt(image, 16 + c.filledTo + 3, barMiddle))) << c.fraction;
    }
  }
}

}  // namespace
}  // namespace sparefold::intents
