#pragma once

#include <unicode/locid.h>
#include <unicode/numberformatter.h>

#include <cstdint>
#include <string>

namespace sparefold::presentation {

// Amounts in the currency of one locale, with Latin digits: what `MoneyFormatting` keeps for the
// user's locale, and what tests build for a locale of their choosing. Immutable and thread-safe.
class MoneyFormatter {
 public:
  explicit MoneyFormatter(const icu::Locale& locale);

  [[nodiscard]] const icu::Locale& locale() const { return locale_; }
  // The locale's currency, or "USD" when the locale names none (no region, "C").
  [[nodiscard]] const std::string& currencyCode() const { return currencyCode_; }
  [[nodiscard]] std::int64_t minorUnitDigits() const { return minorUnitDigits_; }

  // The amount of `cents` minor units with its fraction; a currency shown in whole units (rupiah)
  // drops the fraction unless `exact`.
  [[nodiscard]] std::string rawString(std::int64_t cents, bool exact) const;
  // The whole units of `cents` (truncated toward zero), without a fraction.
  [[nodiscard]] std::string rawWholeUnitString(std::int64_t cents) const;
  // "Ready" in the user's language below one whole unit (negative amounts too), else the whole units
  // isolated left to right.
  [[nodiscard]] std::string weekTotalOrReady(std::int64_t cents) const;

 private:
  [[nodiscard]] std::int64_t wholeUnits(std::int64_t cents) const;
  [[nodiscard]] std::string currencySymbolOr(std::string fallback) const;

  icu::Locale locale_;
  std::string currencyCode_;
  std::int64_t minorUnitDigits_;
  icu::number::LocalizedNumberFormatter display_;
  icu::number::LocalizedNumberFormatter wholeUnitDisplay_;
};

}  // namespace sparefold::presentation
