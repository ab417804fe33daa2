/*
 * Checks how large widget text is drawn, using plain calculations and no surface. A size is
 * settled in steps: the user's preference may replace the system's text size, a face may cap the
 * result, and a table turns style and size into points. Hero amounts take a separate path, in
 * which the base shrinks for long text and the font then grows with the large title up to a limit.
 * The tables pin exact values, while one test walks both enums to check that the point table keeps
 * its order.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "sparefold/platform/PrivateFonts.h"
#include "sparefold/presentation/style/HeroText.h"
#include "sparefold/presentation/style/TextStyle.h"
#include "sparefold/widgets/views/faces/ExplicitTextSize.h"
#include "sparefold/widgets/views/faces/WidgetFit.h"

namespace sparefold {
namespace {

TEST(TextSize, TheUsersChoiceOverTheSystemsSizeAndUnderTheFacesCap) {
  using enum presentation::DynamicTypeSize;
  struct Case {
    documents::TextSizePreference preference;
    presentation::DynamicTypeSize system;
    // The largest size the face allows; nullopt means no limit.
    std::optional<presentation::DynamicTypeSize> cap;
    // What the preference puts in place of the system's size, before the cap; nullopt leaves the
    // system's size standing.
    std::optional<presentation::DynamicTypeSize> override;
    presentation::DynamicTypeSize drawn;
  };
  // Smaller means the fixed size small, even when the system is at xSmall. Larger and largest are
  // minimums of xxLarge and accessibility3, so a bigger system size wins. The cap comes last:
  // largest over medium gives accessibility3, which a cap of xxLarge brings down to xxLarge.
  const Case cases[] = {
      {documents::TextSizePreference::smaller, accessibility5, std::nullopt, small, small},
      {documents::TextSizePreference::smaller, xSmall, std::nullopt, small, small},
      {documents::TextSizePreference::standard, xLarge, std::nullopt, std::nullopt, xLarge},
      {documents::TextSizePreference::larger, medium, std::nullopt, xxLarge, xxLarge},
      {documents::TextSizePreference::larger, accessibility1, std::nullopt, accessibility1, accessibility1},
      {documents::TextSizePreference::largest, xxxLarge, std::nullopt, accessibility3, accessibility3},
      {documents::TextSizePreference::largest, accessibility5, std::nullopt, accessibility5, accessibility5},
      {documents::TextSizePreference::largest, medium, xxLarge, accessibility3, xxLarge},
      {documents::TextSizePreference::smaller, xLarge, xxLarge, small, small},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(caseName(c.preference)) + " over " + std::string(caseName(c.system)));
    EXPECT_EQ(widgets::dynamicTypeSizeOverride(c.preference, c.system), c.override);
    // The outer parentheses are needed: the preprocessor would otherwise split the macro's
    // arguments at the comma between the braces.
    EXPECT_EQ((widgets::ExplicitTextSize{.preference = c.preference, .system = c.system}.size(c.cap)), c.drawn);
  }
}

TEST(TextSize, PointSizesPerTextSize) {
  struct Case {
    presentation::TextStyle style;
    presentation::DynamicTypeSize size;
    double points;
  };
  // The smallest style does not shrink: caption2 is 11 at xSmall as at large, while body goes from
  // 17 to 14.
  const Case cases[] = {
      {presentation::TextStyle::body, presentation::DynamicTypeSize::large, 17},
      {presentation::TextStyle::largeTitle, presentation::DynamicTypeSize::large, 34},
      {presentation::TextStyle::caption2, presentation::DynamicTypeSize::large, 11},
      {presentation::TextStyle::headline, presentation::DynamicTypeSize::xxxLarge, 23},
      {presentation::TextStyle::caption2, presentation::DynamicTypeSize::xSmall, 11},
      {presentation::TextStyle::body, presentation::DynamicTypeSize::xSmall, 14},
      {presentation::TextStyle::body, presentation::DynamicTypeSize::accessibility1, 28},
      {presentation::TextStyle::subheadline, presentation::DynamicTypeSize::xLarge, 17},
      {presentation::TextStyle::largeTitle, presentation::DynamicTypeSize::accessibility5, 60},
      {presentation::TextStyle::footnote, presentation::DynamicTypeSize::accessibility3, 33},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(presentation::TextStyles::pointSize(c.style, c.size), c.points)
        << caseName(c.style) << " " << caseName(c.size);
  }
}

// Every style grows (or stays) with every step of the text size, and a style is never larger than
// the one before it in the list at the same size.
TEST(TextSize, StylesGrowInStep) {
  // Both walks rely on declaration order, sizes from small to large and styles from large to
  // small. A new enumerator has to be put in its place by size, not at the end.
  for (presentation::TextStyle style : allCases<presentation::TextStyle>) {
    double previous = 0;
    for (presentation::DynamicTypeSize size : allCases<presentation::DynamicTypeSize>) {
      EXPECT_GE(presentation::TextStyles::pointSize(style, size), previous) << caseName(style) << " " << caseName(size);
      previous = presentation::TextStyles::pointSize(style, size);
    }
  }
  for (presentation::DynamicTypeSize size : allCases<presentation::DynamicTypeSize>) {
    // Starts above every point size in the table, so the first style passes and sets the bound for
    // the next.
    double previous = 1000;
    for (presentation::TextStyle style : allCases<presentation::TextStyle>) {
      EXPECT_LE(presentation::TextStyles::pointSize(style, size), previous) << caseName(style) << " " << caseName(size);
      previous = presentation::TextStyles::pointSize(style, size);
    }
  }
}

TEST(TextSize, HeroGrowsWithTheLargeTitleByAtMostSixtyPercent) {
  presentation::HeroText hero = presentation::HeroText::heroText(40);
  struct Case {
    presentation::DynamicTypeSize size;
    double points;
  };
  // The base is scaled by the large title's size over its 34 points at the default size. At
  // accessibility1 that is 40 * 44 / 34, about 51.8; at accessibility4, 56 / 34 is about 1.65, so
  // the cap of 1.6 gives 64.
  const Case cases[] = {
      {presentation::DynamicTypeSize::large, 40},
      {presentation::DynamicTypeSize::xSmall, 40 * 31.0 / 34},
      {presentation::DynamicTypeSize::accessibility1, 40 * 44.0 / 34},
      {presentation::DynamicTypeSize::accessibility4, 64},  // 56/34 is past the cap
      {presentation::DynamicTypeSize::accessibility5, 64},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(hero.pointSize(c.size), c.points) << caseName(c.size);

  platform::TextFont font = hero.font(presentation::DynamicTypeSize::large);
  EXPECT_EQ(font.family, platform::PrivateFonts::serifFamily);
  EXPECT_EQ(font.weight, PANGO_WEIGHT_SEMIBOLD);
  EXPECT_EQ(font.features, "tnum 1, lnum 1");  // tabular, and lining rather than old-style
  EXPECT_EQ(hero.fit(100).minimumScale, 0.6);
}

// Text longer than fullSizeCharacters shrinks the base in proportion, down to 55% of it; shorter
// text keeps the base and is never enlarged.
TEST(TextSize, HeroBaseShrinksLongAmounts) {
  struct Case {
    std::string text;
    double base;
    std::int64_t fullSizeCharacters;
    double expected;
  };
  // Thirty digits would give 40 * 12 / 30 = 16, so the floor of 0.55 * 40 = 22 applies. The euro
  // amount is 10 characters but 13 bytes in UTF-8, and would shrink if bytes were counted. Empty
  // text with a limit of 0 must return the base, not divide zero by zero.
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
    EXPECT_NEAR(widgets::WidgetFit::heroBase(c.text, c.base, c.fullSizeCharacters), c.expected, 1e-12) << c.text;
  }
}

}  // namespace
}  // namespace sparefold
