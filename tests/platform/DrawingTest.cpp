/*
 * Tests the drawing layer on real fonts and real surfaces: which font file answers for a text, how
 * a line shrinks and is cut to fit, what ends up in picture files, and where rounded outlines run.
 * Most text tests lay a line out against a surface's context and only measure it, so the small
 * surfaces there are never drawn on. The emoji test and the file tests do draw, and then look at
 * pixels, bytes or the folder. The outlines are probed point by point without being painted.
 */
#include <cairo-svg.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <pango/pangofc-font.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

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

// A fresh folder for one test, deleted with all it holds when the object goes out of scope, also
// after a failed assertion.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    std::string pattern = (fs::temp_directory_path() / "sparefold-draw-XXXXXX").string();
    // mkdtemp replaces the X's in the buffer it is given, so the pattern must be a writable
    // string; the path keeps its own copy of the result.
    path_ = ::mkdtemp(pattern.data());
  }
  ~TemporaryFolder() { fs::remove_all(path_); }
  [[nodiscard]] const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Returns the bytes unchanged, or an empty string if the file cannot be opened.
std::string fileText(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The files of the fonts a laid-out line is drawn with.
std::set<std::string> fontFiles(const TextLine& line) {
  std::set<std::string> files;
  PangoLayoutIter* iterator = pango_layout_get_iter(line.layout());
  do {
    PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iterator);
    // Pango marks the end of a line with a null run. In a do-while loop, continue goes on to the
    // condition, so the iterator still advances.
    if (run == nullptr) continue;
    FcChar8* file = nullptr;
    // The string belongs to the font's pattern: it is not freed here, and the set keeps a copy of
    // the file name.
    FcPatternGetString(pango_fc_font_get_pattern(PANGO_FC_FONT(run->item->analysis.font)), FC_FILE, 0, &file);
    files.insert(fs::path(reinterpret_cast<const char*>(file)).filename().string());
  } while (pango_layout_iter_next_run(iterator));
  pango_layout_iter_free(iterator);
  return files;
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
    // The result is asserted before use, since the next line dereferences it.
    std::optional<std::string> file = PrivateFonts::resolvedFile(c.family, c.weight);
    ASSERT_TRUE(file.has_value()) << c.family;
    EXPECT_EQ(fs::path(*file).filename(), c.file) << c.family << " " << c.weight;
  }
  // Which of the two families answers for a foreign name is left open; the folder in the path is
  // enough to show that it is one of them.
  std::optional<std::string> other = PrivateFonts::resolvedFile("DejaVu Sans", PANGO_WEIGHT_NORMAL);
  ASSERT_TRUE(other.has_value());
  EXPECT_TRUE(other->find("/inter/") != std::string::npos || other->find("/vollkorn/") != std::string::npos) << *other;
}

// Goal names are the user's text: what Inter and Vollkorn lack comes from one fall-back font each,
// the same whatever language the text is taken to be in (a user's locale must not pick another).
TEST(Drawing, EveryScriptHasOneFontWhateverTheLanguage) {
  struct Case {
    std::string text;
    TextFont font;
    std::string file;
  };
  const TextFont regular{.family = sans(), .size = 14};
  const TextFont amount{.family = serif(), .weight = PANGO_WEIGHT_SEMIBOLD, .size = 14};
  // The weight carries over to the fall-back font: the same two characters come from the Regular
  // file in normal weight and from the Bold one in semibold. The yen sign exists in both main
  // fonts, so it must stay with the family asked for.
  const Case cases[] = {
      {"\u00a5", regular, "Inter-Regular.otf"},
      {"\u00a5", amount, "Vollkorn-SemiBold.ttf"},
      {"\u4eac\u90fd\u306e\u65c5", regular, "NotoSansCJK-Regular.ttc"},
      {"\ud55c\uad6d", regular, "NotoSansCJK-Regular.ttc"},
      {"\u4eac\u90fd", amount, "NotoSansCJK-Bold.ttc"},
      {"\u0633\u0641\u0631", regular, "NotoSansArabic-Regular.ttf"},
      {"\u05e9\u05dc\u05d5\u05dd", regular, "NotoSansHebrew-Regular.ttf"},
      {"\U0001f389", regular, "NotoColorEmoji.ttf"},
      {"\U0001f389", amount, "NotoColorEmoji.ttf"},
      // The dotted circle is in the Arabic, Hebrew and Japanese fonts alike: the first of them wins.
      {"\u25cc", regular, "NotoSansArabic-Regular.ttf"},
  };
  DrawingSurface surface(PictureFormat::png, 10, 10, 2);
  for (const char* language : {"en", "ja", "zh-cn", "ko", "ar", "he"}) {
    for (const Case& c : cases) {
      TextLine line = TextLine::layOut(surface.context(), c.text, c.font);
      pango_context_set_language(pango_layout_get_context(line.layout()), pango_language_from_string(language));
      // The layout has already been worked out under the earlier language; this call makes Pango
      // shape the text again under the new one.
      pango_layout_context_changed(line.layout());
      EXPECT_EQ(line.unknownGlyphs(), 0) << c.text;
      // Comparing with a set of one file means that no part of the text may come from a second
      // font.
      EXPECT_EQ(fontFiles(line), std::set<std::string>{c.file}) << c.text << " in " << language;
    }
  }
}

// Colour emoji are bitmaps of one size: drawn at the text's size and in colour, at every scale.
TEST(Drawing, ColourEmojiAtTheTextSize) {
  for (double scale : {1.0, 2.0, 3.0}) {
    DrawingSurface surface(PictureFormat::png, 60, 40, scale);
    TextLine line = TextLine::layOut(surface.context(), "\U0001f389", {.family = sans(), .size = 20});
    PangoRectangle ink;
    pango_layout_get_extents(line.layout(), &ink, nullptr);
    // Pango measures in units of 1/PANGO_SCALE. For the size of 20 the ink must be between 16 and
    // 30 high.
    double inkHeight = static_cast<double>(ink.height) / PANGO_SCALE;
    EXPECT_GT(inkHeight, 20 * 0.8) << scale;  // unscaled, the bitmap would stand 109 points high
    EXPECT_LT(inkHeight, 20 * 1.5) << scale;
    EXPECT_LT(line.width(), 20 * 1.5) << scale;
    line.draw(surface.context(), 10, 5);
    testing::Image image = testing::imageOf(surface.surface());
    int coloured = 0;
    for (std::uint32_t pixel : image.pixels) {
      std::uint32_t red = (pixel >> 16) & 0xff, green = (pixel >> 8) & 0xff, blue = pixel & 0xff;
      // Grey pixels have equal channels and a difference near 0, so a difference above 60 counts
      // as colour.
      coloured += std::max({red, green, blue}) - std::min({red, green, blue}) > 60 ? 1 : 0;
    }
    // The drawn area grows with the square of the scale, and the threshold with it: 100, 400 and
    // 900 pixels.
    EXPECT_GT(coloured, 100 * scale * scale) << scale;  // a grayscale mask would have none
  }
}

TEST(Drawing, OneLineShrinksThenTruncates) {
  DrawingSurface surface(PictureFormat::png, 10, 10, 2);
  TextFont font{.family = serif(), .weight = PANGO_WEIGHT_SEMIBOLD, .size = 20, .letterSpacing = 0.5};
  const std::string text = "$12,345.67 kept";
  // The limits below are fractions of this unconstrained width, so the test does not depend on the
  // font's exact measures.
  double natural = TextLine::layOut(surface.context(), text, font).width();
  ASSERT_GT(natural, 50);
  struct Case {
    double maxWidth;
    double minimumScale;
    double scale;
    bool truncated;
  };
  // Shrinking stops at the minimum scale. At 0.8 of the width the line fits by scaling to 0.8; at
  // 0.4 it would have to go below 0.6, so it stays at 0.6 and is cut. With a minimum of 1 it
  // cannot shrink at all, so 0.9 of the width already cuts it.
  const Case cases[] = {
      {natural * 2, 0.6, 1, false},    {natural, 0.6, 1, false},    {natural * 0.8, 0.6, 0.8, false},
      {natural * 0.4, 0.6, 0.6, true}, {natural * 0.9, 1, 1, true},
  };
  for (const Case& c : cases) {
    TextLine line = TextLine::layOut(surface.context(), text, font, LineFit{c.maxWidth, c.minimumScale});
    EXPECT_NEAR(line.scale(), c.scale, 0.01) << c.maxWidth;
    EXPECT_EQ(line.truncated(), c.truncated) << c.maxWidth;
    // The tiny allowance covers floating-point rounding only; the limit is a hard one.
    EXPECT_LE(line.width(), c.maxWidth + 1e-9) << c.maxWidth;
    EXPECT_EQ(line.unknownGlyphs(), 0);
  }
}

// Right-to-left text keeps the line's rules: it shrinks, then loses its end (its left side) to the
// ellipsis, and never comes out wider than allowed.
TEST(Drawing, RightToLeftShrinksThenTruncates) {
  DrawingSurface surface(PictureFormat::png, 10, 10, 2);
  TextFont font{.family = sans(), .weight = PANGO_WEIGHT_SEMIBOLD, .size = 16, .letterSpacing = 0.3};
  for (const std::string text : {"\u0631\u062d\u0644\u0629 \u0625\u0644\u0649 \u0645\u0631\u0627\u0643\u0634",
                                 "\u05d8\u05d9\u05d5\u05dc \u05dc\u05d9\u05e8\u05d5\u05e9\u05dc\u05d9\u05dd"}) {
    double natural = TextLine::layOut(surface.context(), text, font).width();
    ASSERT_GT(natural, 40) << text;
    // With a minimum scale of 0.6, the shares 1.0 and 0.8 fit by scaling alone, and 0.4 ends at
    // 0.6 with the text cut.
    for (double share : {1.0, 0.8, 0.4}) {
      TextLine line = TextLine::layOut(surface.context(), text, font, LineFit{natural * share, 0.6});
      EXPECT_EQ(line.truncated(), share < 0.6) << text << " " << share;
      EXPECT_NEAR(line.scale(), std::max(share, 0.6), 0.01) << text << " " << share;
      EXPECT_LE(line.width(), natural * share + 1e-9) << text << " " << share;
      EXPECT_EQ(line.unknownGlyphs(), 0) << text;
    }
  }
}

TEST(Drawing, TabularDigitsAndLetterSpacing) {
  DrawingSurface surface(PictureFormat::png, 10, 10, 1);
  cairo_t* cr = surface.context();
  TextFont proportional{.family = serif(), .weight = PANGO_WEIGHT_SEMIBOLD, .size = 40};
  TextFont tabular = proportional;
  tabular.features = "tnum 1";
  // Shows first that the digits differ in width by default; otherwise the equality on the next
  // line would prove nothing about the feature.
  EXPECT_NE(TextLine::layOut(cr, "1111", proportional).width(), TextLine::layOut(cr, "0000", proportional).width());
  EXPECT_NEAR(TextLine::layOut(cr, "1111", tabular).width(), TextLine::layOut(cr, "0000", tabular).width(), 1e-3);

  // Spacing goes between graphemes: four gaps in five letters.
  TextFont tracked{.family = sans(), .size = 12, .letterSpacing = 1};
  TextFont untracked{.family = sans(), .size = 12};
  EXPECT_NEAR(TextLine::layOut(cr, "ABCDE", tracked).width() - TextLine::layOut(cr, "ABCDE", untracked).width(), 4,
              0.01);
}

TEST(Drawing, SameDrawingSameBytes) {
  // Each call builds its own surface, so equal results mean that nothing from an earlier drawing
  // or the time of day gets into the encoded picture. value() throws if encoding failed, so two
  // failures cannot pass as equal.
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
  // The width is chosen to fall between pixels: 45.2 points at scale 2 are 90.4 pixels, which must
  // become 91 so that nothing is cut off.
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
  // The size must be given in px; the start of the file is printed on failure to show what was
  // written instead.
  EXPECT_NE(text.find("width=\"170px\""), std::string::npos) << text.substr(0, 300);

  // Nothing but the two pictures is left behind, and a missing folder is an error, not a success.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 2);
  DrawingSurface again(PictureFormat::png, 4, 4, 1);
  // The folder is not created on the way, and the message has to name the path so that a user can
  // find the mistake.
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
    // A plain function pointer is enough, because the lambdas below capture nothing.
    void (*append)(cairo_t*);
    std::vector<Probe> probes;
  };
  const Case cases[] = {
      {"continuous corners",
       [](cairo_t* cr) {
         // With a radius of 20 the corner takes up 30.57 of each side. The probes at 31, and at 69
         // counted from the far end, therefore lie just past it, where the edge is already
         // straight.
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
         // Two corners of 30 do not fit into a side of 40. With the radius held to 20 the outline
         // is a circle around (20, 20), and the probe (3, 3), about 24 away from the centre, is
         // outside.
         appendContinuousRoundedRectangle(cr, {0, 0, 40, 40}, 30);
       },
       {{20, 20, true}, {20, 0.2, true}, {3, 3, false}, {39.8, 20, true}}},
      {"capsule",
       [](cairo_t* cr) {
         // The ends are half circles with a radius of 10, half the height. From the centre (10,
         // 10) the probe (3, 3) is 9.9 away and inside, while (2, 2) is 11.3 away and outside.
         appendCapsule(cr, {0, 0, 100, 20});
       },
       {{10, 10, true}, {0.2, 10, true}, {3, 3, true}, {2, 2, false}, {99.8, 10, true}, {98, 2, false}}},
  };
  DrawingSurface surface(PictureFormat::png, 100, 100, 1);
  for (const Case& c : cases) {
    // The hit test leaves the path in place, so without this the shapes of earlier cases would
    // still count as inside.
    cairo_new_path(surface.context());
    c.append(surface.context());
    for (const Probe& probe : c.probes) {
      // Asks whether a fill of the current path would cover the point; nothing is painted.
      EXPECT_EQ(static_cast<bool>(cairo_in_fill(surface.context(), probe.x, probe.y)), probe.inside)
          << c.name << " (" << probe.x << ", " << probe.y << ")";
    }
  }
}

}  // namespace
}  // namespace sparefold::platform
