/*
 * Writes amounts held in minor units as currency text for one locale. The constructor settles the
 * currency and its digit count, then builds two number formatters: one that scales minor units
 * down and one for whole units. The public methods choose between them, and fall back to a symbol
 * taken from the first formatter's own output when formatting fails.
 */
#include "sparefold/presentation/format/MoneyFormatter.h"

#include <unicode/formattedvalue.h>
#include <unicode/ucurr.h>
#include <unicode/unistr.h>

#include <array>
#include <optional>

#include "sparefold/money/CurrencyDigits.h"
#include "sparefold/presentation/format/MoneyFormatting.h"
#include "sparefold/translation/Text.h"

namespace sparefold::presentation {
namespace {

using icu::number::LocalizedNumberFormatter;
using icu::number::NumberFormatter;
using icu::number::Precision;
using icu::number::Scale;

constexpr std::string_view fallbackCurrency = "USD";

// ICU reads a "currency" keyword on the locale before its region, which is how
// MoneyFormatting::inCurrency picks the currency here. The buffer holds three letters and the
// terminator; a failure or another length gives the fallback.
std::string currencyOf(const icu::Locale& locale) {
  std::array<UChar, 4> code{};
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = ucurr_forLocale(locale.getName(), code.data(), static_cast<int32_t>(code.size()), &status);
  if (U_FAILURE(status) || length != 3) return std::string(fallbackCurrency);
  std::string text;
  icu::UnicodeString(code.data(), length).toUTF8String(text);
  return text;
}

// Zero digits give 1. 18 is the largest count that fits, since 10^19 exceeds 64 bits.
std::int64_t powerOfTen(std::int64_t digits) {
  std::int64_t power = 1;
  for (std::int64_t index = 0; index < digits; ++index) power *= 10;
  return power;
}

// A bad code leaves its error in the local status, which is not reported here; failures show up
// when a number is formatted.
LocalizedNumberFormatter currencyFormatter(const icu::Locale& locale, const std::string& code, std::int64_t digits) {
  UErrorCode status = U_ZERO_ERROR;
  icu::UnicodeString unicodeCode = icu::UnicodeString::fromUTF8(code);
  return NumberFormatter::withLocale(MoneyFormatting::latinDigits(locale))
      .unit(icu::CurrencyUnit(unicodeCode.getTerminatedBuffer(), status))
      .precision(Precision::fixedFraction(static_cast<int32_t>(digits)));
}

std::optional<std::string> formatted(const LocalizedNumberFormatter& formatter, std::int64_t value) {
  UErrorCode status = U_ZERO_ERROR;
  // One status serves both calls, as ICU functions do nothing once it holds a failure.
  icu::UnicodeString text = formatter.formatInt(value, status).toString(status);
  if (U_FAILURE(status) || text.isEmpty()) return std::nullopt;
  std::string utf8;
  return text.toUTF8String(utf8);
}

}  // namespace

// Members initialise in the order the class declares them, so currencyCode_ must be declared
// before minorUnitDigits_, and both before the two formatters that read them.
MoneyFormatter::MoneyFormatter(const icu::Locale& locale)
    : locale_(locale),
      currencyCode_(currencyOf(locale)),
      minorUnitDigits_(CurrencyDigits::minorUnitDigits(currencyCode_)),
      display_(currencyFormatter(locale, currencyCode_, minorUnitDigits_)
                   .scale(Scale::powerOfTen(static_cast<int32_t>(-minorUnitDigits_)))),
      wholeUnitDisplay_(currencyFormatter(locale, currencyCode_, 0)) {}

// With two minor digits, 1234 becomes 12.34. Unless exact is asked for, a currency shown without
// decimals goes through the whole-unit form instead.
std::string MoneyFormatter::rawString(std::int64_t cents, bool exact) const {
  if (!exact && CurrencyDigits::displayDigits(currencyCode_) == 0) return rawWholeUnitString(cents);
  // The scale divides by a power of ten in decimal, so no amount passes through a double.
  if (auto text = formatted(display_, cents)) return *text;
  return currencySymbolOr("$") + "0";
}

// Drops the remainder before formatting, so 1299 shows 12 rather than being rounded to 13.
std::string MoneyFormatter::rawWholeUnitString(std::int64_t cents) const {
  std::int64_t whole = wholeUnits(cents);
  if (auto text = formatted(wholeUnitDisplay_, whole)) return *text;
  return currencySymbolOr("$") + std::to_string(whole);
}

std::string MoneyFormatter::weekTotalOrReady(std::int64_t cents) const {
  // TRANSLATORS: the week's total while less than one whole unit is kept: the week is ready for its
  // first Diff. Shown large on a widget and in a status bar, so keep it to one short word.
  if (wholeUnits(cents) < 1) return translation::tr("Ready");
  return MoneyFormatting::isolatedLTR(rawWholeUnitString(cents));
}

// Division truncates toward zero: with two digits, 99 gives 0 and -150 gives -1. Hence
// weekTotalOrReady says "Ready" for 99 and for negative totals.
std::int64_t MoneyFormatter::wholeUnits(std::int64_t cents) const { return cents / powerOfTen(minorUnitDigits_); }

// The symbol exactly as the display formatter writes it.
std::string MoneyFormatter::currencySymbolOr(std::string fallback) const {
  UErrorCode status = U_ZERO_ERROR;
  icu::number::FormattedNumber number = display_.formatInt(1, status);
  icu::UnicodeString text = number.toString(status);
  icu::ConstrainedFieldPosition position;
  position.constrainField(UFIELD_CATEGORY_NUMBER, UNUM_CURRENCY_FIELD);
  if (U_FAILURE(status) || !number.nextPosition(position, status) || U_FAILURE(status)) return fallback;
  std::string symbol;
  // The field positions count UTF-16 units, so the symbol is cut out before the conversion to
  // UTF-8.
  return text.tempSubStringBetween(position.getStart(), position.getLimit()).toUTF8String(symbol);
}

}  // namespace sparefold::presentation
