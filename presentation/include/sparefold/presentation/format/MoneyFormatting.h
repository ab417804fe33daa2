#pragma once

#include <unicode/locid.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "sparefold/presentation/format/MoneyFormatter.h"

namespace sparefold::presentation {

// How every widget shows money: the currency of the user's locale, always with Latin digits, amounts
// isolated as left-to-right runs. The user's locale is read once per process, on first use.
struct MoneyFormatting {
  // The user's locale for money, from the environment as the C library would pick it: LC_ALL, then
  // LC_MONETARY, then LC_NUMERIC, then LANG ("de_DE.UTF-8" is de_DE; none, C or POSIX is en_US).
  [[nodiscard]] static icu::Locale environmentLocale();

  // The formatter for the user's locale, built once per process (thread-safe) and kept.
  [[nodiscard]] static const MoneyFormatter& shared();

  // Amounts in the currency `code` names (ISO 4217, upper case), written the user's locale's way (its
  // separators, its place for the symbol); nothing when `code` names no currency that is or was in use.
  [[nodiscard]] static std::optional<MoneyFormatter> inCurrency(std::string_view code);
  // How a ledger is shown: in the currency it is kept in when one is named and known (what sparefold
  // records in "currency.json"), else in the currency of the user's locale, which is then the ledger's.
  [[nodiscard]] static MoneyFormatter forLedger(const std::optional<std::string>& code);
  [[nodiscard]] static const icu::Locale& locale() { return shared().locale(); }
  [[nodiscard]] static std::int64_t minorUnitDigits() { return shared().minorUnitDigits(); }

  // The locale with its digits in Latin script, separators and symbols unchanged.
  [[nodiscard]] static icu::Locale latinDigits(const icu::Locale& locale);
  // The text without direction marks, between a left-to-right isolate and its pop, so an amount reads
  // correctly inside a right-to-left sentence.
  [[nodiscard]] static std::string isolatedLTR(std::string_view text);

  [[nodiscard]] static std::string rawString(std::int64_t cents, bool exact) {
    return shared().rawString(cents, exact);
  }
  [[nodiscard]] static std::string rawWholeUnitString(std::int64_t cents) { return shared().rawWholeUnitString(cents); }
  [[nodiscard]] static std::string weekTotalOrReady(std::int64_t cents) { return shared().weekTotalOrReady(cents); }
};

}  // namespace sparefold::presentation
