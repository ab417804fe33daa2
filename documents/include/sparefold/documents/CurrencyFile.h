#pragma once

#include <expected>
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
  [[nodiscard]] std::expected<std::string, EncodeError> encode() const;

  friend bool operator==(const CurrencyFile&, const CurrencyFile&) = default;
};

}  // namespace sparefold::documents
