/*
 * Runs tables of currency codes in mixed letter case through static lookups and compares plain
 * integers, naming the code of a failing row while the remaining rows still run.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string_view>

#include "sparefold/money/CurrencyDigits.h"
#include "sparefold/money/CurrencyMagnitude.h"

namespace sparefold {
namespace {

TEST(CurrencyDigits, LooksUpMinorAndDisplayDigitsInAnyLetterCase) {
  struct Case {
    std::string_view code;
    std::int64_t minorUnitDigits;
    std::int64_t displayDigits;
  };
  // Codes that match no entry, such as "XYZ", "", "JPYX" and the full-width "ＪＰＹ", get 2 and 2.
  // IDR is the one row where the values differ: 2 minor digits, 0 displayed.
  const Case cases[] = {
      {"USD", 2, 2}, {"eur", 2, 2}, {"jpy", 0, 0}, {"JPY", 0, 0}, {"Krw", 0, 0},  {"isk", 0, 0},
      {"uyi", 0, 0}, {"bif", 0, 0}, {"XPF", 0, 0}, {"kwd", 3, 3}, {"tnd", 3, 3},  {"IQD", 3, 3},
      {"IDR", 2, 0}, {"idr", 2, 0}, {"XYZ", 2, 2}, {"", 2, 2},    {"JPYX", 2, 2}, {"ＪＰＹ", 2, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CurrencyDigits::minorUnitDigits(c.code), c.minorUnitDigits) << c.code;
    EXPECT_EQ(CurrencyDigits::displayDigits(c.code), c.displayDigits) << c.code;
  }
}

TEST(CurrencyMagnitude, ScalesCurrenciesOfSmallUnitWorth) {
  struct Case {
    std::optional<std::string_view> code;
    std::int64_t scale;
  };
  // Scale 1 also answers for a code that is absent, empty or unknown.
  const Case cases[] = {
      {std::nullopt, 1}, {"usd", 1},    {"EUR", 1},     {"XYZ", 1},     {"", 1},        {"sek", 10},
      {"TRY", 10},       {"inr", 10},   {"UYU", 10},    {"jpy", 100},   {"ISK", 100},   {"kes", 100},
      {"KRW", 1000},     {"ngn", 1000}, {"IDR", 10000}, {"idr", 10000}, {"irr", 10000}, {"Uzs", 10000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CurrencyMagnitude::majorScale(c.code), c.scale) << c.code.value_or("(none)");
  }
}

}  // namespace
}  // namespace sparefold
