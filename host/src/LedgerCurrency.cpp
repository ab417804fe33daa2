/*
 * Checks currency codes, reads the one stored beside the ledger and finds the money formatter for
 * it. Typed codes and the stored code pass through the same check in readCode. The file method
 * only builds the change to be written and leaves the writing to its caller.
 */
#include "sparefold/host/LedgerCurrency.h"

#include <unicode/ucurr.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <system_error>

#include "sparefold/documents/CurrencyFile.h"
#include "sparefold/platform/RegularFile.h"
#include "sparefold/presentation/format/MoneyFormatting.h"
#include "sparefold/translation/Text.h"

namespace sparefold::host {

using documents::CurrencyFile;

namespace {

// Asks ICU over its whole range of dates, so a withdrawn currency such as DEM is known too. An ICU
// error counts as unknown.
bool isKnownCurrency(const std::string& code) {
  icu::UnicodeString name = icu::UnicodeString::fromUTF8(code);
  UErrorCode status = U_ZERO_ERROR;
  bool known = ucurr_isAvailable(name.getTerminatedBuffer(), U_DATE_MIN, U_DATE_MAX, &status);
  return U_SUCCESS(status) && known;
}

}  // namespace

std::expected<std::string, CommandError> LedgerCurrency::readCode(std::string_view field, std::string_view text) {
  std::string code;
  // Raises ASCII letters only, whatever the locale: "eur" becomes "EUR", while the bytes of "€"
  // stay as they are and fail the letter test below.
  for (char c : text) code += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  // Length and letters are tested first, so ICU is asked only about three capital letters; "EU" is
  // refused on its length.
  if (code.size() != 3 || !std::ranges::all_of(code, [](char c) { return c >= 'A' && c <= 'Z'; }) ||
      !isKnownCurrency(code)) {
    return std::unexpected(
        // TRANSLATORS: {} is what was typed.
        CommandError::input(field, translation::trf("\"{}\" is not an ISO 4217 currency code", {text})));
  }
  return code;
}

std::expected<std::optional<std::string>, CommandError> LedgerCurrency::stored(const LedgerStore& store) {
  std::filesystem::path path = store.folder() / CurrencyFile::fileName;
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return std::nullopt;
  CommandError unreadable =
      CommandError::input(CurrencyFile::fileName, translation::tr("cannot be read; nothing was written"));
  std::optional<std::string> bytes = platform::readRegularFile(path);
  if (!bytes) return std::unexpected(unreadable);
  std::optional<CurrencyFile> file = CurrencyFile::parse(*bytes);
  if (!file) return std::unexpected(unreadable);
  // The stored code is held to the same rule as a typed one, but its error is swapped for the
  // general one, since the user typed nothing here.
  auto code = readCode(CurrencyFile::fileName, file->code);
  if (!code) return std::unexpected(unreadable);
  return *code;
}

std::expected<LedgerStore::FileChange, CommandError> LedgerCurrency::file(std::string_view code) {
  auto encoded = CurrencyFile{.code = std::string(code)}.encode();
  if (!encoded) return std::unexpected(CommandError::input(CurrencyFile::fileName, encoded.error().description));
  return LedgerStore::FileChange{.name = std::string(CurrencyFile::fileName), .bytes = std::move(*encoded)};
}

std::expected<presentation::MoneyFormatter, CommandError> LedgerCurrency::formatter(const LedgerStore& store) {
  auto code = stored(store);
  if (!code) return std::unexpected(code.error());
  // The outer value tells success from error, the inner one whether a code is stored; without one
  // the shared formatter serves.
  if (!*code) return presentation::MoneyFormatting::shared();
  std::optional<presentation::MoneyFormatter> money = presentation::MoneyFormatting::inCurrency(**code);
  if (!money) return std::unexpected(CommandError::input(CurrencyFile::fileName, translation::tr("names no currency")));
  return std::move(*money);
}

}  // namespace sparefold::host
