/*
 * Pins down money held as a signed 64-bit count of cents: arithmetic that clamps at the limits,
 * its JSON object, and the parsing of typed amounts. The parsing tests hand tables of ParsingCase
 * to expectParses, which runs Money::parsing and compares the cents or the refusal. Grouping marks
 * are also tested alone through Money::withoutGrouping, which gives the text back unchanged when
 * it is not a whole grouped number.
 */
#include "sparefold/money/Money.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <ranges>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "sparefold/json/Parser.h"
#include "sparefold/json/Writer.h"
#include "sparefold/money/Saturating.h"

namespace sparefold {
namespace {

constexpr std::int64_t maxCents = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t minCents = std::numeric_limits<std::int64_t>::min();

TEST(MoneyArithmetic, AddsSubtractsNegatesAndCompares) {
  EXPECT_EQ(Money{1250} + Money{-250}, Money{1000});
  EXPECT_EQ(Money{300} - Money{1250}, Money{-950});
  EXPECT_EQ(-Money{42}, Money{-42});
  EXPECT_EQ(Money::zero, Money{0});
  EXPECT_LT(Money{-1}, Money::zero);
  EXPECT_GT(Money{2}, Money{1});
  EXPECT_LE(Money{2}, Money{2});
  EXPECT_NE(Money{2}, Money{3});
  // Equal amounts must hash alike: the two fives collapse into one entry, leaving 5 and 7.
  EXPECT_EQ((std::unordered_set<Money>{Money{5}, Money{5}, Money{7}}.size()), 2U);
}

TEST(MoneyArithmetic, ClampsAtTheBoundsInsteadOfWrapping) {
  EXPECT_EQ(Money{maxCents} + Money{1}, Money{maxCents});
  EXPECT_EQ(Money{minCents} + Money{-1}, Money{minCents});
  // The limits add up to exactly -1, because the negative side reaches one further than the
  // positive.
  EXPECT_EQ(Money{maxCents} + Money{minCents}, Money{-1});
  EXPECT_EQ(Money{minCents} - Money{1}, Money{minCents});
  EXPECT_EQ(Money{maxCents} - Money{-1}, Money{maxCents});
  // 0 minus the minimum is 2^63, one above the maximum, so it clamps. In the next row -1 minus the
  // minimum is 2^63 - 1 and fits; negating first and then adding would clamp too early and end one
  // short.
  EXPECT_EQ(Money{0} - Money{minCents}, Money{maxCents});
  EXPECT_EQ(Money{-1} - Money{minCents}, Money{maxCents});
  EXPECT_EQ(-Money{minCents}, Money{maxCents});
  EXPECT_EQ(-Money{maxCents}, Money{minCents + 1});
}

TEST(Saturating, ClampsProductsBySign) {
  struct Case {
    std::int64_t left;
    std::int64_t right;
    std::int64_t product;
  };
  // The sign of the true product picks the limit: -4e12 times -4e12 is 1.6e25, far past about
  // 9.2e18, and clamps to the maximum. The minimum times -1 is 2^63, one too many.
  const Case cases[] = {
      {3, -4, -12},
      {maxCents, 1, maxCents},
      {maxCents, 2, maxCents},
      {maxCents, -2, minCents},
      {minCents, -1, maxCents},
      {minCents, 2, minCents},
      {-4'000'000'000'000, -4'000'000'000'000, maxCents},
      {minCents, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(saturatingMultiply(c.left, c.right), c.product) << c.left << " * " << c.right;
    EXPECT_EQ(saturatingMultiply(c.right, c.left), c.product) << c.right << " * " << c.left;
  }
}

TEST(MoneySum, AddsInOrderFromZero) {
  EXPECT_EQ(Money::sum(std::vector<Money>{}), Money::zero);
  EXPECT_EQ(Money::sum(std::array{Money{100}, Money{-30}, Money{5}}), Money{75});
  const std::vector<Money> amounts{Money{1}, Money{-2}, Money{3}, Money{-4}};
  // sum also takes a lazy view: 1 and 3 pass the filter and give 4.
  EXPECT_EQ(Money::sum(amounts | std::views::filter([](Money amount) { return amount > Money::zero; })), Money{4});
  // Once a sum clamps, the order of the amounts shows.
  EXPECT_EQ(Money::sum(std::vector{Money{maxCents}, Money{1}, Money{-1}}), Money{maxCents - 1});
  // -1 + max is max - 1, and adding 1 then reaches max without clamping. In the row above, the 1
  // is lost to the clamp and the -1 still counts.
  EXPECT_EQ(Money::sum(std::vector{Money{-1}, Money{maxCents}, Money{1}}), Money{maxCents});
}

TEST(MoneyJson, WritesAndReadsTheCentsObject) {
  EXPECT_EQ(json::encode(Money{1250}), R"({"cents":1250})");
  EXPECT_EQ(json::decode<Money>(R"({"cents": 1250, "currency": "EUR"})"), Money{1250});
  // 2^63 - 1 has no exact double, so the largest amount survives the round trip only if it is
  // handled as an integer throughout.
  for (std::int64_t cents : {std::int64_t{0}, std::int64_t{-5}, maxCents, minCents}) {
    auto text = json::encode(Money{cents});
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(json::decode<Money>(*text), Money{cents}) << *text;
  }
}

TEST(MoneyJson, RefusesAnythingButAnIntegerCount) {
  struct Case {
    const char* text;
    const char* description;
    const char* codingPath;
  };
  // A value of the wrong type is reported at its key, a missing one at the enclosing object, whose
  // path here is empty. null counts as missing.
  const Case cases[] = {
      {R"({"cents":"1250"})", "Expected an integer but found a string", "cents"},
      {R"({"cents":1.5})", "Number 1.5 is not a signed 64-bit integer", "cents"},
      {R"({"cents":null})", R"(Missing key "cents")", ""},
      {R"({})", R"(Missing key "cents")", ""},
      {"1250", "Expected an object but found a number", ""},
  };
  for (const Case& c : cases) {
    auto money = json::decode<Money>(c.text);
    ASSERT_FALSE(money.has_value()) << c.text;
    EXPECT_EQ(money.error().description, c.description) << c.text;
    EXPECT_EQ(money.error().codingPath, c.codingPath) << c.text;
  }
}

// One text to parse. Empty cents mean that parsing must refuse the text, which is different from a
// result of 0.
struct ParsingCase {
  std::string_view text;
  std::int64_t minorUnitDigits;
  std::optional<std::string_view> groupingMark;
  std::optional<std::int64_t> cents;
};

void expectParses(std::span<const ParsingCase> cases) {
  for (const ParsingCase& c : cases) {
    const auto money = Money::parsing(c.text, c.minorUnitDigits, c.groupingMark);
    const auto cents = money ? std::optional(money->cents) : std::nullopt;
    EXPECT_EQ(cents, c.cents) << "⟨" << c.text << "⟩ with " << c.minorUnitDigits << " digits, mark ⟨"
                              << c.groupingMark.value_or("(none)") << "⟩";
  }
}

TEST(MoneyParsing, TrimsSpacesAndTabsButNotLineBreaks) {
  // Unicode spaces such as U+00A0 and U+3000 are trimmed on either side, while line breaks and the
  // zero-width U+200B make the text refused. The lone byte A0 in the last row is not valid UTF-8,
  // so it is no space either.
  const ParsingCase cases[] = {
      {"  7 ", 2, std::nullopt, 700},
      {"\t7\t", 2, std::nullopt, 700},
      {"\u00A0\u2003"
       "7\u3000\u202F",
       2, std::nullopt, 700},
      {"", 2, std::nullopt, std::nullopt},
      {"   ", 2, std::nullopt, std::nullopt},
      {" \t\u00A0", 2, std::nullopt, std::nullopt},
      {"7\n", 2, std::nullopt, std::nullopt},
      {"\r\n7", 2, std::nullopt, std::nullopt},
      {"\u200B"
       "7",
       2, std::nullopt, std::nullopt},
      {"7\xA0", 2, std::nullopt, std::nullopt},
  };
  expectParses(cases);
}

TEST(MoneyParsing, RefusesSignsExponentsSymbolsAndOtherDigits) {
  // Only ASCII digits count: Arabic-Indic and full-width digits are refused, even with a grouping
  // mark in the right place. A space between digits is not skipped.
  const ParsingCase cases[] = {
      {"-5", 2, std::nullopt, std::nullopt},    {"+5", 2, std::nullopt, std::nullopt},
      {"1e5", 2, std::nullopt, std::nullopt},   {"$5", 2, std::nullopt, std::nullopt},
      {"5 €", 2, std::nullopt, std::nullopt},   {"1 2", 2, std::nullopt, std::nullopt},
      {".", 2, std::nullopt, std::nullopt},     {",", 2, std::nullopt, std::nullopt},
      {"1.2.3", 2, std::nullopt, std::nullopt}, {"1.,2", 2, std::nullopt, std::nullopt},
      {"0x1F", 2, std::nullopt, std::nullopt},  {"١٢", 2, std::nullopt, std::nullopt},
      {"١,٢٣٤", 2, ",", std::nullopt},          {"１２", 2, std::nullopt, std::nullopt},
  };
  expectParses(cases);
}

TEST(MoneyParsing, ScalesFractionsAndDropsTheRest) {
  // With no grouping mark, point and comma both start the fraction. Digits past the minor unit are
  // cut, not rounded: 0.999 with 2 digits gives 99.
  const ParsingCase cases[] = {
      {".5", 2, std::nullopt, 50},    {",5", 2, std::nullopt, 50},    {"5.", 2, std::nullopt, 500},
      {"5,25", 2, std::nullopt, 525}, {"0.999", 2, std::nullopt, 99}, {"007.10", 2, std::nullopt, 710},
      {"12.7", 0, std::nullopt, 12},  {"12", 0, std::nullopt, 12},    {"1.2345", 3, std::nullopt, 1234},
      {"0", 2, std::nullopt, 0},      {"1", 3, std::nullopt, 1000},
  };
  expectParses(cases);
}

TEST(MoneyParsing, PrefersAGroupingReadingWhenTheTextFitsOne) {
  // With the mark ",", "12,345" is a whole grouped number and gives 1234500 cents. "1,23" and
  // "1234,567" do not fit groups of three, so their comma is read as the decimal separator: 123
  // and 123456. "12,34,567" fits neither reading and is refused. An empty mark acts like none.
  const ParsingCase cases[] = {
      {"1,234.56", 2, ",", 123456},
      {"1.234,56", 2, ".", 123456},
      {"1 234,5", 2, " ", 123450},
      {"1\u00A0234\u00A0567,5", 2, "\u00A0", 123456750},
      {"1'234.5", 2, "'", 123450},
      {"12,345", 2, ",", 1234500},
      {"1,234,567", 2, ",", 123456700},
      {"1.234", 2, ".", 123400},
      {" 1,234. ", 2, ",", 123400},
      {"1,23", 2, ",", 123},
      {"1,2345", 2, ",", 123},
      {"1234,567", 2, ",", 123456},
      {"1,5", 2, ".", 150},
      {"1,234", 2, std::nullopt, 123},
      {"1,234", 2, "", 123},
      {"1 234", 2, std::nullopt, std::nullopt},
      {"12,34,567", 2, ",", std::nullopt},
      {"1,234,5", 2, ",", std::nullopt},
      {"1.234.5", 2, ".", std::nullopt},
  };
  expectParses(cases);
}

TEST(MoneyParsing, RefusesNegativeDigitCounts) {
  // Zero is refused as well, so the digit count is judged apart from the value.
  const ParsingCase cases[] = {
      {"5", -1, std::nullopt, std::nullopt},
      {"0", -1, std::nullopt, std::nullopt},
      {"1,234", minCents, ",", std::nullopt},
  };
  expectParses(cases);
}

TEST(MoneyParsing, StaysExactUpToTheLargestAmountAndRefusesBeyond) {
  // 92233720368547758.07 times 100 is exactly the maximum, and .08 is one too many. Dropped digits
  // and leading zeros do not count against the range. Zero stays 0 even with maxCents digits, so
  // it cannot be scaled one step per digit. "1" with 18 digits gives 1e18, but "10" would need
  // 1e19.
  const ParsingCase cases[] = {
      {"9223372036854775807", 0, std::nullopt, maxCents},
      {"9223372036854775808", 0, std::nullopt, std::nullopt},
      {"9223372036854775807.999", 0, std::nullopt, maxCents},
      {"92233720368547758.07", 2, std::nullopt, maxCents},
      {"92233720368547758.08", 2, std::nullopt, std::nullopt},
      {"92,233,720,368,547,758.07", 2, ",", maxCents},
      {"92233720368547759", 2, std::nullopt, std::nullopt},
      {"99999999999999999999999", 0, std::nullopt, std::nullopt},
      {"0000000000000000000000000000001", 0, std::nullopt, 1},
      {"0", 2'000'000'000, std::nullopt, 0},
      {"0.000", maxCents, std::nullopt, 0},
      {"1", 2'000'000'000, std::nullopt, std::nullopt},
      {".0000001", maxCents, std::nullopt, std::nullopt},
      {"1", 18, std::nullopt, 1'000'000'000'000'000'000},
      {"10", 18, std::nullopt, std::nullopt},
  };
  expectParses(cases);
}

TEST(MoneyWithoutGrouping, RemovesMarksOnlyFromAWholeGroupedNumber) {
  struct Case {
    std::string_view text;
    std::optional<std::string_view> mark;
    std::string_view result;
  };
  // The mark is matched literally, so "." does not match the x in "1x234". Text that does not fit
  // comes back whole, such as "1,234," with its trailing mark. Arabic-Indic digits are ungrouped
  // here, although Money::parsing refuses them.
  const Case cases[] = {
      {"1,234.5", ",", "1234.5"},
      {"1.234,5", ".", "1234,5"},
      {"12<>345<>678", "<>", "12345678"},
      {"1*234", "*", "1234"},
      {"١,٢٣٤", ",", "١٢٣٤"},
      {"1,234,", ",", "1,234,"},
      {"1,234", std::nullopt, "1,234"},
      {"1,234", "", "1,234"},
      {"1x234", ".", "1x234"},
      {"1,23", ",", "1,23"},
      {"1234,567", ",", "1234,567"},
      {"1.234.5", ".", "1.234.5"},
      {"1,234\n", ",", "1,234\n"},
      {",234", ",", ",234"},
      // A mark that holds a digit still reads as a literal mark: "1" then the group "0" "000".
      {"10000", "0", "1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Money::withoutGrouping(c.text, c.mark), c.result) << "⟨" << c.text << "⟩";
  }
}

}  // namespace
}  // namespace sparefold
