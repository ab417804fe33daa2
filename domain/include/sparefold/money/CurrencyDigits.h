#pragma once

#include <cstdint>
#include <string_view>

namespace sparefold {

// How many minor-unit digits a currency has, by ISO 4217 code in any letter case. Codes that are not
// exceptions have two digits.
struct CurrencyDigits {
  // Digits of the minor unit: what typed text is scaled by and what amounts are stored in.
  [[nodiscard]] static std::int64_t minorUnitDigits(std::string_view code);
  // Digits shown on screen. Some currencies keep a minor unit in storage but are shown in whole units
  // because nobody writes their fractions (rupiah).
  [[nodiscard]] static std::int64_t displayDigits(std::string_view code);
};

}  // namespace sparefold
