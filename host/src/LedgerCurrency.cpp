#include "sparefold/host/LedgerCurrency.h"

#include <unicode/ucurr.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <map>
#include <system_error>

#include "sparefold/json/Parser.h"
#include "sparefold/json/Writer.h"
#include "sparefold/platform/RegularFile.h"

namespace sparefold::host {
namespace {

using CodeDocument = std::map<std::string, std::string, std::less<>>;

bool isKnownCurrency(const std::string& code) {
  icu::UnicodeString name = icu::UnicodeString::fromUTF8(code);
  UErrorCode status = U_ZERO_ERROR;
  bool known = ucurr_isAvailable(name.getTerminatedBuffer(), U_DATE_MIN, U_DATE_MAX, &status);
  return U_SUCCESS(status) && known;
}

}  // namespace

std::expected<std::string, CommandError> LedgerCurrency::readCode(std::string_view field, std::string_view text) {
  std::string code;
  for (char c : text) code += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  if (code.size() != 3 || !std::ranges::all_of(code, [](char c) { return c >= 'A' && c <= 'Z'; }) ||
      !isKnownCurrency(code)) {
    return std::unexpected(
        CommandError::input(field, "\"" + std::string(text) + "\" is not an ISO 4217 currency code"));
  }
  return code;
}

std::expected<std::optional<std::string>, CommandError> LedgerCurrency::stored(const LedgerStore& store) {
  std::filesystem::path path = store.folder() / fileName;
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return std::nullopt;
  CommandError unreadable = CommandError::input(fileName, "cannot be read; nothing was written");
  std::optional<std::string> bytes = platform::readRegularFile(path);
  if (!bytes) return std::unexpected(unreadable);
  auto document = json::decode<CodeDocument>(*bytes);
  if (!document || !document->contains("code")) return std::unexpected(unreadable);
  auto code = readCode(fileName, document->at("code"));
  if (!code) return std::unexpected(unreadable);
  return *code;
}

std::expected<void, CommandError> LedgerCurrency::keep(const LedgerStore& store, std::string_view code) {
  auto encoded = json::encode(CodeDocument{{"code", std::string(code)}});
  if (!encoded) return std::unexpected(CommandError::input(fileName, encoded.error().description));
  return store.write(fileName, *encoded);
}

}  // namespace sparefold::host
