/*
 * Checks how widget text gets its size. The user's preference is laid over the system's text size,
 * a face's cap then limits the result, and each style turns that step into points. The hero amount
 * scales its own base by the growth of the large title, so it depends on the same table of points.
 * A separate reduction, tested last, lowers the base when the amount has many characters.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "sparefold/platform/PrivateFonts.h"
#include "sparefold/widgets/views/ExplicitTextSize.h"
#include "sparefold/widgets/views/HeroText.h"
#include "sparefold/widgets/views/TextStyle.h"
#include "sparefold/widgets/views/WidgetFit.h"

namespace sparefold {
namespace {

TEST(TextSize, TheUsersChoiceOverTheSystemsSizeAndUnderTheFacesCap) {
  using enum DynamicTypeSize;
  struct Case {
    TextSizePreference preference;
    DynamicTypeSize system;
    // The cap acts after the override: largest over medium still reports accessibility3 as its
    // override, but xxLarge is drawn. It only lowers, so small under a cap of xxLarge stays small.
    std::optional<DynamicTypeSize> cap;
    std::optional<DynamicTypeSize> override;
    DynamicTypeSize drawn;
  };
  // smaller is a fixed size and gives small even over xSmall. larger and largest are floors at
  // xxLarge and accessibility3, so a system size above them is kept, as accessibility1 is under
  // larger. standard gives no override and follows the system.
  const Case cases[] = {
      {TextSizePreference::smaller, accessibility5, std::nullopt, small, small},
      {TextSizePreference::smaller, xSmall, std::nullopt, small, small},
      {TextSizePreference::standard, xLarge, std::nullopt, std::nullopt, xLarge},
      {TextSizePreference::larger, medium, std::nullopt, xxLarge, xxLarge},
      {TextSizePreference::larger, accessibility1, std::nullopt, accessibility1, accessibility1},
      {TextSizePreference::largest, xxxLarge, std::nullopt, accessibility3, accessibility3},
      {TextSizePreference::largest, accessibility5, std::nullopt, accessibility5, accessibility5},
      {TextSizePreference::largest, medium, xxLarge, accessibility3, xxLarge},
      {TextSizePreference::smaller, xLarge, xxLarge, small, small},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(caseName(c.preference)) + " over " + std::string(caseName(c.system)));
    EXPECT_EQ(dynamicTypeSizeOverride(c.preference, c.system), c.override);
    EXPECT_EQ((ExplicitTextSize{.preference = c.preference, .system = c.system}.size(c.cap)), c.drawn);
  }
}

TEST(TextSize, PointSizesPerTextSize) {
  struct Case {
    TextStyle style;
    DynamicTypeSize size;
    double points;
  };
  // Sizes are not a plain multiple of the step: caption2 is 11 at both xSmall and large, while
  // body goes from 14 to 17.
  const Case cases[] = {
      {TextStyle::body, DynamicTypeSize::large, 17},          {TextStyle::largeTitle, DynamicTypeSize::large, 34},
      {TextStyle::caption2, DynamicTypeSize::large, 11},      {TextStyle::headline, DynamicTypeSize::xxxLarge, 23},
      {TextStyle::caption2, DynamicTypeSize::xSmall, 11},     {TextStyle::body, DynamicTypeSize::xSmall, 14},
      {TextStyle::body, DynamicTypeSize::accessibility1, 28}, {TextStyle::subheadline, DynamicTypeSize::xLarge, 17},
      {TextStyle::largeTitle, DynamicTypeSize::accessibility5, 60},
      {TextStyle::footnote, DynamicTypeSize::accessibility3, 33},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextStyles::pointSize(c.style, c.size), c.points) << caseName(c.style) << " " << caseName(c.size);
  }
}

// Every style grows (or stays) with every step of the text size, and a style is never larger than
// the one before it in the list at the same size.
TEST(TextSize, StylesGrowInStep) {
  for (TextStyle style : allCases<TextStyle>) {
    // Starts below every size, so the first step passes and each later one is held against its
    // neighbour.
    double previous = 0;
    for (DynamicTypeSize size : allCases<DynamicTypeSize>) {
      EXPECT_GE(TextStyles::pointSize(style, size), previous) << caseName(style) << " " << caseName(size);
      previous = TextStyles::pointSize(style, size);
    }
  }
  // This half depends on the order of allCases<TextStyle>. A style added out of its place fails at
  // the text sizes where it is larger than the one before it; 1000 only lets the first style
  // through.
  for (DynamicTypeSize size : allCases<DynamicTypeSize>) {
    double previous = 1000;
    for (TextStyle style : allCases<TextStyle>) {
      EXPECT_LE(TextStyles::pointSize(style, size), previous) << caseName(style) << " " << caseName(size);
      previous = TextStyles::pointSize(style, size);
    }
  }
}

TEST(TextSize, HeroGrowsWithTheLargeTitleByAtMostSixtyPercent) {
  HeroText hero = HeroText::heroText(40);
  struct Case {
    DynamicTypeSize size;
    double points;
  };
  // The base of 40 is multiplied by the large title's points over its 34 at large, and that factor
  // stops at 1.6. At accessibility4 it would be 56 / 34 ≈ 1.65, so the result is 40 × 1.6 = 64.
  // Below large the hero shrinks too, to about 36.5 at xSmall.
  const Case cases[] = {
      {DynamicTypeSize::large, 40},
      {DynamicTypeSize::xSmall, 40 * 31.0 / 34},
      {DynamicTypeSize::accessibility1, 40 * 44.0 / 34},
      {DynamicTypeSize::accessibility4, 64},  // 56/34 is past the cap
      {DynamicTypeSize::accessibility5, 64},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(hero.pointSize(c.size), c.points) << caseName(c.size);

  platform::TextFont font = hero.font(DynamicTypeSize::large);
  EXPECT_EQ(font.family, platform::PrivateFonts::serifFamily);
  EXPECT_EQ(font.weight, PANGO_WEIGHT_SEMIBOLD);
  EXPECT_EQ(font.features, "tnum 1, lnum 1");  // tabular, and lining rather than old-style
  EXPECT_EQ(hero.fit(100).minimumScale, 0.6);
}

TEST(TextSize, HeroBaseShrinksLongAmounts) {
  struct Case {
    std::string text;
    double base;
    std::int64_t fullSizeCharacters;
    double expected;
  };
  // Above the full-size count the base is multiplied by that count over the length: 13 characters
  // against 12 give 12 / 13 of 40. A length equal to the count, like "$12,345.6" with 9, keeps the
  // full base. Thirty nines would give 40 × 12 / 30 = 16, so the floor of 22 applies. Empty text
  // with a count of 0 must return the base and not divide zero by zero.
  const Case cases[] = {
      {"$1,234,567.89", 40, 12, 12 * 40.0 / 13},  // ≈ 36.92
      {"$123,456.78", 40, 12, 40},
      {"$12,345.6", 40, 9, 40},
      {std::string(30, '9'), 40, 12, 22},  // never below 55%
      // Isolates and direction marks do not count: three digits.
      {"\u2066\u200E\u200F123\u2069", 40, 2, 2 * 40.0 / 3},
      {"\u2066\u200E\u200F123\u2069", 40, 3, 40},
      // Characters, not bytes: the euro sign and no-break space count once each.
      {"1.234,56\u00A0\u20AC", 30, 10, 30},
      {"", 30, 0, 30},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(WidgetFit::heroBase(c.text, c.base, c.fullSizeCharacters), c.expected, 1e-12) << c.text;
  }
}

}  // namespace
}  // namespace sparefold
