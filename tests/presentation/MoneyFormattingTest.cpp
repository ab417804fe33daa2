/*
 * Checks how amounts of money are written for a locale, from the raw texts of MoneyFormatter and
 * its week total to the MoneyFormatting helpers for digits, text direction and the locale taken
 * from the environment. Amounts are 64-bit counts of the currency's smallest unit. Texts are
 * compared exactly, so invisible direction marks and no-break spaces count, and the expected texts
 * spell them as escapes.
 */
#include "sparefold/presentation/format/MoneyFormatting.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "sparefold/presentation/format/MoneyFormatter.h"

namespace sparefold {
namespace {

// Wraps the text in U+2066, the left-to-right isolate, and U+2069, which ends it, so that
// surrounding right-to-left text cannot reorder the amount.
std::string isolated(const std::string& text) { return "\u2066" + text + "\u2069"; }

TEST(MoneyFormatting, AmountsInTheLocalesCurrencyWithLatinDigits) {
  struct Case {
    const char* locale;
    const char* currency;
    std::int64_t cents;
    std::string shown;       // rawString(cents, exact: false)
    std::string exact;       // rawString(cents, exact: true)
    std::string wholeUnits;  // rawWholeUnitString(cents)
  };
  // The same count means different sums: 150050 is $1,500.50 but ￥150,050, as the yen has no
  // smaller unit. Rounding down would turn -199 into -$2 where -$1 is expected. 9007199254740993
  // is 2^53 + 1, which a double cannot hold; passed through one, it would end in .92 instead of
  // .93.
  const Case cases[] = {
      {"en_US", "USD", 150050, "$1,500.50", "$1,500.50", "$1,500"},
      {"de_DE", "EUR", 150050, "1.500,50\u00A0€", "1.500,50\u00A0€", "1.500\u00A0€"},
      {"ja_JP", "JPY", 150050, "￥150,050", "￥150,050", "￥150,050"},
      // Western digits in Arabic; the locale's own marks stay in the raw texts.
      {"ar_EG", "EGP", 150050, "\u200F1,500.50\u00A0ج.م.\u200F", "\u200F1,500.50\u00A0ج.م.\u200F",
       "\u200F1,500\u00A0ج.م.\u200F"},
      // Rupiah keep a minor unit in storage but are shown whole unless the exact amount is asked.
      {"id_ID", "IDR", 150050, "Rp\u00A01.500", "Rp\u00A01.500,50", "Rp\u00A01.500"},
      {"id_ID", "IDR", 150000, "Rp\u00A01.500", "Rp\u00A01.500,00", "Rp\u00A01.500"},
      // Whole units are truncated toward zero, and amounts never pass through a double.
      {"en_US", "USD", -199, "-$1.99", "-$1.99", "-$1"},
      {"en_US", "USD", 9007199254740993, "$90,071,992,547,409.93", "$90,071,992,547,409.93", "$90,071,992,547,409"},
      // No region, no currency: dollars.
      {"en", "USD", 1234, "$12.34", "$12.34", "$12"},
  };
  for (const Case& c : cases) {
    presentation::MoneyFormatter formatter{icu::Locale(c.locale)};
    EXPECT_EQ(formatter.currencyCode(), c.currency) << c.locale;
    EXPECT_EQ(formatter.rawString(c.cents, false), c.shown) << c.locale;
    EXPECT_EQ(formatter.rawString(c.cents, true), c.exact) << c.locale;
    EXPECT_EQ(formatter.rawWholeUnitString(c.cents), c.wholeUnits) << c.locale;
  }
}

TEST(MoneyFormatting, WeekTotalIsReadyBelowOneWholeUnit) {
  struct Case {
    const char* locale;
    std::int64_t cents;
    std::string text;
  };
  // The limit is one whole unit of the currency, not a fixed count: 99 in dollars is still "Ready"
  // and 100 gives $1, while a count of 1 is enough in yen. A negative total is "Ready" too, even
  // at -500, which is five whole dollars.
  const Case cases[] = {
      {"en_US", 99, "Ready"},
      {"en_US", 100, isolated("$1")},
      {"en_US", 0, "Ready"},
      {"en_US", -500, "Ready"},
      {"en_US", 123456, isolated("$1,234")},
      {"ja_JP", 0, "Ready"},
      {"ja_JP", 1, isolated("￥1")},
      {"ar_EG", 150050, isolated("1,500\u00A0ج.م.")},  // the marks give way to the isolate
      {"de_DE", 150050, isolated("1.500\u00A0€")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(presentation::MoneyFormatter{icu::Locale(c.locale)}.weekTotalOrReady(c.cents), c.text)
        << c.locale << " " << c.cents;
  }
}

TEST(MoneyFormatting, LatinDigits) {
  struct Case {
    const char* locale;
    const char* latin;
  };
  // A locale that already writes Latin digits, such as en_US, gains no keyword, and other keywords
  // like the calendar are kept beside the numbering system.
  const Case cases[] = {
      {"en_US", "en_US"},
      {"ar_EG", "ar_EG@numbers=latn"},
      {"ar_SA@calendar=islamic", "ar_SA@calendar=islamic;numbers=latn"},
      // A numbering system already named is replaced, not kept.
      {"hi_IN@numbers=deva", "hi_IN@numbers=latn"},
      {"ar_EG@numbers=latn", "ar_EG@numbers=latn"},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(presentation::MoneyFormatting::latinDigits(icu::Locale(c.locale)).getName(), c.latin) << c.locale;
  }
}

TEST(MoneyFormatting, IsolatesLeftToRight) {
  // The direction marks U+200F, U+200E and U+061C are dropped wherever they stand, at the start,
  // in the middle or at the end, before the isolate goes around the rest. An empty text still gets
  // the pair.
  EXPECT_EQ(presentation::MoneyFormatting::isolatedLTR("\u200F1,500\u200E ج.م.\u061C"), isolated("1,500 ج.م."));
  EXPECT_EQ(presentation::MoneyFormatting::isolatedLTR("$5"), isolated("$5"));
  EXPECT_EQ(presentation::MoneyFormatting::isolatedLTR(""), isolated(""));
}

// The locale for money follows the variables the C library reads for it, in its order.
TEST(MoneyFormatting, LocaleFromTheEnvironment) {
  const char* names[] = {"LC_ALL", "LC_MONETARY", "LC_NUMERIC", "LANG"};
  // The environment belongs to the whole process, so the test puts it back at the end. An unset
  // variable is kept as nullopt, apart from one set to the empty text. The values are copied
  // because later setenv calls may invalidate what getenv returned.
  std::map<std::string, std::optional<std::string>> saved;
  for (const char* name : names) {
    const char* value = std::getenv(name);
    saved[name] = value ? std::optional<std::string>(value) : std::nullopt;
  }
  struct Case {
    std::map<std::string, std::string> variables;
    const char* locale;
  };
  // LC_ALL wins over LC_MONETARY, then LC_NUMERIC, then LANG. An empty value counts as unset, so
  // with LC_MONETARY empty the answer comes from LANG, ar_EG. The encoding suffix is dropped, and
  // C, POSIX or no variable at all gives en_US.
  const Case cases[] = {
      {{}, "en_US"},
      {{{"LANG", "C"}}, "en_US"},
      {{{"LANG", "C.UTF-8"}}, "en_US"},
      {{{"LANG", "POSIX"}}, "en_US"},
      {{{"LANG", "de_DE.UTF-8"}}, "de_DE"},
      {{{"LANG", "de_DE.UTF-8"}, {"LC_NUMERIC", "fr_FR.UTF-8"}}, "fr_FR"},
      {{{"LANG", "de_DE.UTF-8"}, {"LC_NUMERIC", "fr_FR.UTF-8"}, {"LC_MONETARY", "ja_JP.UTF-8"}}, "ja_JP"},
      {{{"LC_ALL", "id_ID.UTF-8"}, {"LC_MONETARY", "ja_JP.UTF-8"}}, "id_ID"},
      {{{"LC_MONETARY", ""}, {"LANG", "ar_EG.UTF-8"}}, "ar_EG"},
  };
  for (const Case& c : cases) {
    // All four are cleared first, so that neither the machine's settings nor the previous case can
    // outrank the variables set here.
    for (const char* name : names) ::unsetenv(name);
    for (const auto& [name, value] : c.variables) ::setenv(name.c_str(), value.c_str(), 1);
    EXPECT_STREQ(presentation::MoneyFormatting::environmentLocale().getName(), c.locale) << c.locale;
  }
  for (const auto& [name, value] : saved) {
    if (value) {
      ::setenv(name.c_str(), value->c_str(), 1);
    } else {
      ::unsetenv(name.c_str());
    }
  }
}

}  // namespace
}  // namespace sparefold
