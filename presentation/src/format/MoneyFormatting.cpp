/*
 * Chooses the locale and currency money is shown in, and prepares text for display. The
 * environment gives the base locale; a ledger's own currency is laid over it as a locale keyword,
 * which MoneyFormatter reads back when constructed. Where a ledger has no usable code, the
 * process-wide formatter stands in.
 */
#include "sparefold/presentation/format/MoneyFormatting.h"

#include <unicode/numsys.h>
#include <unicode/ucurr.h>
#include <unicode/uloc.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>

namespace sparefold::presentation {
namespace {

// The isolate pair keeps the amount left to right without affecting the text around it.
constexpr std::string_view leftToRightIsolate = "\u2066";
constexpr std::string_view popDirectionalIsolate = "\u2069";
constexpr std::array<std::string_view, 3> directionMarks{"\u200E", "\u200F", "\u061C"};

// The first of the variables that is set and not empty.
std::string_view localeVariable() {
  // LC_ALL comes first because it overrides the single categories in POSIX; LANG is the last
  // resort.
  for (const char* name : {"LC_ALL", "LC_MONETARY", "LC_NUMERIC", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return value;
  }
  return "";
}

bool isKnownCurrency(std::string_view code) {
  // Lower case is refused, so "usd" is not known.
  if (code.size() != 3 || !std::ranges::all_of(code, [](char c) { return c >= 'A' && c <= 'Z'; })) return false;
  icu::UnicodeString name = icu::UnicodeString::fromUTF8(icu::StringPiece(code.data(), 3));
  UErrorCode status = U_ZERO_ERROR;
  // The widest date range also accepts currencies that are no longer in use.
  bool known = ucurr_isAvailable(name.getTerminatedBuffer(), U_DATE_MIN, U_DATE_MAX, &status);
  return U_SUCCESS(status) && known;
}

std::string numberingSystemName(const icu::Locale& locale) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::NumberingSystem> system(icu::NumberingSystem::createInstance(locale, status));
  // An empty name differs from "latn", so latinDigits then sets the keyword.
  return U_SUCCESS(status) && system ? system->getName() : "";
}

}  // namespace

icu::Locale MoneyFormatting::environmentLocale() {
  std::string variable(localeVariable());
  // The C and POSIX locales, including forms such as C.UTF-8, name no region to take a currency
  // from.
  if (variable.empty() || variable == "C" || variable == "POSIX" || variable.starts_with("C.")) {
    return icu::Locale("en_US");
  }
  std::array<char, ULOC_FULLNAME_CAPACITY> canonical{};
  UErrorCode status = U_ZERO_ERROR;
  // Turns a POSIX name into ICU's form, so de_DE.UTF-8 becomes de_DE.
  uloc_canonicalize(variable.c_str(), canonical.data(), static_cast<int32_t>(canonical.size()), &status);
  if (U_FAILURE(status)) return icu::Locale("en_US");
  return icu::Locale(canonical.data());
}

const MoneyFormatter& MoneyFormatting::shared() {
  // Built on the first call and kept, so later changes to the environment variables have no effect
  // on it.
  static const MoneyFormatter formatter(environmentLocale());
  return formatter;
}

std::optional<MoneyFormatter> MoneyFormatting::inCurrency(std::string_view code) {
  if (!isKnownCurrency(code)) return std::nullopt;
  // Keeping the environment's locale means only the currency changes: EUR under en_US still uses
  // English separators.
  icu::Locale locale = environmentLocale();
  UErrorCode status = U_ZERO_ERROR;
  locale.setKeywordValue("currency", std::string(code).c_str(), status);
  if (U_FAILURE(status)) return std::nullopt;
  return MoneyFormatter(locale);
}

MoneyFormatter MoneyFormatting::forLedger(const std::optional<std::string>& code) {
  if (code) {
    if (std::optional<MoneyFormatter> ledger = inCurrency(*code)) return std::move(*ledger);
  }
  // Returns a copy, so the caller's formatter is independent of the shared one.
  return shared();
}

// Setting the keyword (rather than appending "@numbers=latn" to the name) also replaces a numbering
// system the locale already names, such as hi_IN@numbers=deva.
icu::Locale MoneyFormatting::latinDigits(const icu::Locale& locale) {
  if (numberingSystemName(locale) == "latn") return locale;
  icu::Locale latin(locale);
  UErrorCode status = U_ZERO_ERROR;
  latin.setKeywordValue("numbers", "latn", status);
  return U_SUCCESS(status) ? latin : locale;
}

std::string MoneyFormatting::isolatedLTR(std::string_view text) {
  std::string isolated(leftToRightIsolate);
  while (!text.empty()) {
    // Marks inside the text could still reorder the amount, so they are dropped. Comparing whole
    // UTF-8 sequences lets other characters be copied byte by byte without being split.
    auto mark = std::ranges::find_if(directionMarks, [&](std::string_view each) { return text.starts_with(each); });
    if (mark != directionMarks.end()) {
      text.remove_prefix(mark->size());
    } else {
      isolated += text.front();
      text.remove_prefix(1);
    }
  }
  return isolated += popDirectionalIsolate;
}

}  // namespace sparefold::presentation
