#pragma once

#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "sparefold/json/EncodeError.h"

namespace sparefold::documents {

// "currency.json" in sparefold's data folder: the currency last set with "sparefold currency set", in
// which the ledger's amounts are kept, as {"code":"JPY"}. Whether the code names a currency is for its
// reader to judge; without the file the ledger is in the currency of the user's locale.
struct CurrencyFile {
  static constexpr std::string_view fileName = "currency.json";

  std::string code;

  // The file's content, or nothing when `bytes` are not a JSON object of text values with a code.
  [[nodiscard]] static std::optional<CurrencyFile> parse(std::string_view bytes);
  // The code the file in `folder` names, as the companions read it: nothing when there is no such
  // regular file or it does not parse.
  [[nodiscard]] static std::optional<std::string> codeIn(const std::filesystem::path& folder);
  [[nodiscard]] std::expected<std::string, EncodeError> encode() const;

  friend bool operator==(const CurrencyFile&, const CurrencyFile&) = default;
};

}  // namespace sparefold::documents
