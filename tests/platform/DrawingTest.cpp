#include <cairo-svg.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "sparefold/platform/DrawingSurface.h"
#include "sparefold/platform/PrivateFonts.h"
#include "sparefold/platform/RoundedShapes.h"
#include "sparefold/platform/TextLine.h"
#include "tests/support/ImageComparison.h"

namespace sparefold::platform {
namespace {

namespace fs = std::filesystem;

std::string sans() { return std::string(PrivateFonts::sansFamily); }
std::string serif() { return std::string(PrivateFonts::serifFamily); }

class TemporaryFolder {
 public:
  TemporaryFolder() {
    std::string pattern = (fs::temp_directory_path() / "sparefold-draw-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~TemporaryFolder() { fs::remove_all(path_); }
  [[nodiscard]] const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

std::string fileText(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Only the shipped files answer, whatever is asked: no silent stand-in from the system's fonts.
TEST(Drawing, FontsResolveToTheirOwnFiles) {
  struct Case {
    std::string family;
    PangoWeight weight;
    std::string file;
  };
  const Case cases[] = {
      {sans(), PANGO_WEIGHT_NORMAL, "Inter-Regular.otf"},     {sans(), PANGO_WEIGHT_MEDIUM, "Inter-Medium.otf"},
      {sans(), PANGO_WEIGHT_SEMIBOLD, "Inter-SemiBold.otf"},  {serif(), PANGO_WEIGHT_SEMIBOLD, "Vollkorn-SemiBold.ttf"},
      {serif(), PANGO_WEIGHT_NORMAL, "Vollkorn-Regular.ttf"},
  };
  for (const Case& c : cases) {
    std::optional<std::string> file = PrivateFonts::resolvedFile(c.family, c.weight);
    ASSERT_TRUE(file.has_value()) << c.family;
    EXPECT_EQ(fs::path(*file).filename(), c.file) << c.family << " " << c.weight;
  }
  std::optional<std::string> other = PrivateFonts::resolvedFile("DejaVu Sans", PANGO_WEIGHT_NORMAL);
  ASSERT_TRUE(other.has_value());
  EXPECT_TRUE(other->find("/inter/") != std::string::npos || other->find("/vollkorn/") != std::string::npos) << *other;
}

TEST(Drawing, OneLineShrinksThenTruncates) {
  DrawingSurface surface(PictureFormat::png, 10, 10, 2);
  TextFont font{.family = serif(), .weight = PANGO_WEIGHT_SEMIBOLD, .size = 20, .letterSpacing = 0.5};
  const std::string text = "$12,345.67 kept";
  double natural = TextLine::layOut(surface.context(), text, font).width();
  ASSERT_GT(natural, 50);
  struct Case {
    double maxWidth;
    double minimumScale;
    double scale;
    bool truncated;
  };
  const Case cases[] = {
      {natural * 2, 0.6, 1, false},    {natural, 0.6, 1, false},    {natural * 0.8, 0.6, 0.8, false},
      {natural * 0.4, 0.6, 0.6, true}, {natural * 0.9, 1, 1, true},
  };
  for (const Case& c : cases) {
    TextLine line = TextLine::layOut(surface.context(), text, font, LineFit{c.maxWidth, c.minimumScale});
    EXPECT_NEAR(line.scale(), c.scale, 0.01) << c.maxWidth;
    EXPECT_EQ(line.truncated(), c.truncated) << c.maxWidth;
    EXPECT_LE(line.width(), c.maxWidth + 1e-9) << c.maxWidth;
    EXPECT_EQ(line.unknownGlyphs(), 0);
  }
}

TEST(Drawing, TabularDigitsAndLetterSpacing) {
  DrawingSurface surface(PictureFormat::png, 10, 10, 1);
  cairo_t* cr = surface.context();
  TextFont proportional{.family = serif(), .weight = PANGO_WEIGHT_SEMIBOLD, .size = 40};
  TextFont tabular = proportional;
  tabular.features = "tnum 1";
  EXPECT_NE(TextLine::layOut(cr, "1111", proportional).width(), TextLine::layOut(cr, "0000", proportional).width());
  EXPECT_NEAR(TextLine::layOut(cr, "1111", tabular).width(), TextLine::layOut(cr, "0000", tabular).width(), 1e-3);

  // Spacing goes between graphemes: four gaps in five letters.
  TextFont tracked{.family = sans(), .size = 12, .letterSpacing = 1};
  TextFont untracked{.family = sans(), .size = 12};
  EXPECT_NEAR(TextLine::layOut(cr, "ABCDE", tracked).width() - TextLine::layOut(cr, "ABCDE", untracked).width(), 4,
              0.01);
}

TEST(Drawing, SameDrawingSameBytes) {
  auto draw = [] {
    DrawingSurface surface(PictureFormat::png, 120, 30, 2);
    cairo_set_source_rgb(surface.context(), 0.1, 0.2, 0.1);
    TextLine::layOut(surface.context(), "Coffee skipped", {.family = sans(), .size = 14}).draw(surface.context(), 4, 4);
    return surface.encoded().value();
  };
  EXPECT_EQ(draw(), draw());
}

TEST(Drawing, WritesWholeFilesByRenaming) {
  TemporaryFolder folder;
  DrawingSurface png(PictureFormat::png, 45.2, 10, 2);
  cairo_paint(png.context());
  ASSERT_TRUE(png.writeTo(folder.path() / "face@2x.png").has_value());
  std::optional<testing::Image> image = testing::loadPng(folder.path() / "face@2x.png");
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(image->width, 91);  // rounded up
  EXPECT_EQ(image->height, 20);

  DrawingSurface svg(PictureFormat::svg, 170, 170, 1);
  cairo_rectangle(svg.context(), 10, 10, 50, 50);
  cairo_fill(svg.context());
  ASSERT_TRUE(svg.writeTo(folder.path() / "face.svg").has_value());
  std::string text = fileText(folder.path() / "face.svg");
  EXPECT_NE(text.find("<svg"), std::string::npos);
  EXPECT_NE(text.find("width=\"170px\""), std::string::npos) << text.substr(0, 300);

  // Nothing but the two pictures is left behind, and a missing folder is an error, not a success.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 2);
  DrawingSurface again(PictureFormat::png, 4, 4, 1);
  auto failed = again.writeTo(folder.path() / "missing" / "face.png");
  ASSERT_FALSE(failed.has_value());
  EXPECT_NE(failed.error().find("missing"), std::string::npos);
}

TEST(Drawing, RoundedShapes) {
  struct Probe {
    double x;
    double y;
    bool inside;
  };
  struct Case {
    const char* name;
    void (*append)(cairo_t*);
    std::vector<Probe> probes;
  };
  const Case cases[] = {
      {"continuous corners",
       [](cairo_t* cr) {
         appendContinuousRoundedRectangle(cr, {0, 0, 100, 100}, 20);
       },
       // The corner starts 1.5287 radii from the sharp corner; on the diagonal it bulges less than a
       // circular corner would (which reaches 5.86 in).
       {{50, 50, true},
        {31, 0.2, true},
        {0.2, 31, true},
        {99.8, 69, true},
        {2, 2, false},
        {5.2, 5.2, false},
        {7, 7, true}}},
      {"circular when the corners do not fit",
       [](cairo_t* cr) {
         appendContinuousRoundedRectangle(cr, {0, 0, 40, 40}, 30);
       },
       {{20, 20, true}, {20, 0.2, true}, {3, 3, false}, {39.8, 20, true}}},
      {"capsule",
       [](cairo_t* cr) {
         appendCapsule(cr, {0, 0, 100, 20});
       },
       {{10, 10, true}, {0.2, 10, true}, {3, 3, true}, {2, 2, false}, {99.8, 10, true}, {98, 2, false}}},
  };
  DrawingSurface surface(PictureFormat::png, 100, 100, 1);
  for (const Case& c : cases) {
    cairo_new_path(surface.context());
    c.append(surface.context());
    for (const Probe& probe : c.probes) {
      EXPECT_EQ(static_cast<bool>(cairo_in_fill(surface.context(), probe.x, probe.y)), probe.inside)
          << c.name << " (" << probe.x << ", " << probe.y << ")";
    }
  }
}

}  // namespace
}  // namespace sparefold::platform
