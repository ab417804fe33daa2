#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "sparefold/host/CommandError.h"
#include "sparefold/money/Money.h"
#include "sparefold/presentation/format/MoneyFormatter.h"

namespace sparefold::host {

// Amounts as people type them: "12.50", "12,50", "1,234.50" in en_US or "1.234,50" in de_DE, scaled to
// the minor units of the currency.
struct AmountInput {
  std::int64_t minorUnitDigits = 2;
  std::optional<std::string> groupingMark = std::nullopt;

  // Amounts as `money` writes them: its currency's digits and its locale's grouping mark.
  static AmountInput like(const presentation::MoneyFormatter& money);

  // The amount `text` names; an error naming `field` for anything that is not a plain amount of zero
  // or more (a minus sign, letters, an amount too large to hold).
  [[nodiscard]] std::expected<Money, CommandError> read(std::string_view field, std::string_view text) const;
};

}  // namespace sparefold::host
