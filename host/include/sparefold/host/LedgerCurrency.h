#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "sparefold/host/CommandError.h"
#include "sparefold/host/LedgerStore.h"

namespace sparefold::host {

// The currency the ledger's amounts are kept in: the one last set with "sparefold currency set", kept
// in the data folder (`documents::CurrencyFile`), else the currency of the user's locale, in which the
// widgets show amounts. Amounts are minor units of it, so two ledgers mix only in the same currency.
struct LedgerCurrency {
  // The currency last set; nothing when none was, the ledger then being in the locale's currency. A
  // currency file that does not hold a known code is an error.
  [[nodiscard]] static std::expected<std::optional<std::string>, CommandError> stored(const LedgerStore& store);
  [[nodiscard]] static std::expected<void, CommandError> keep(const LedgerStore& store, std::string_view code);

  // `text` upper-cased, when it is an ISO 4217 code of a currency that is or was in use somewhere, so
  // that a typo cannot rescale the ledger; otherwise an error naming `field`.
  [[nodiscard]] static std::expected<std::string, CommandError> readCode(std::string_view field, std::string_view text);
};

}  // namespace sparefold::host
