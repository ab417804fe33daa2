#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "sparefold/host/CommandError.h"
#include "sparefold/host/LedgerStore.h"
#include "sparefold/presentation/format/MoneyFormatter.h"

namespace sparefold::host {

// The currency the ledger's amounts are kept in: the one last set with "sparefold currency set", kept
// in the data folder (`documents::CurrencyFile`), else the currency of the user's locale, in which the
// widgets show amounts. Amounts are minor units of it, so two ledgers mix only in the same currency.
struct LedgerCurrency {
  // The currency last set; nothing when none was, the ledger then being in the locale's currency. A
  // currency file that does not hold a known code is an error.
  [[nodiscard]] static std::expected<std::optional<std::string>, CommandError> stored(const LedgerStore& store);
  // "currency.json" naming `code`, as a change writes it beside the ledger it rescaled.
  [[nodiscard]] static std::expected<LedgerStore::FileChange, CommandError> file(std::string_view code);
  // Amounts in the ledger's currency, written the way the user's locale writes money. A stored currency
  // that cannot be read is an error: amounts typed or shown in a guessed currency would be wrong by a
  // power of ten.
  [[nodiscard]] static std::expected<presentation::MoneyFormatter, CommandError> formatter(const LedgerStore& store);

  // `text` upper-cased, when it is an ISO 4217 code of a currency that is or was in use somewhere, so
  // that a typo cannot rescale the ledger; otherwise an error naming `field`.
  [[nodiscard]] static std::expected<std::string, CommandError> readCode(std::string_view field, std::string_view text);
};

}  // namespace sparefold::host
