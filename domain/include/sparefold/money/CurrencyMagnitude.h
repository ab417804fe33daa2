#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace sparefold {

// Fixed amounts (milestone thresholds, preset weekly steps) are stated for a dollar-like currency. For
// a currency whose unit is worth much less they are scaled up so that they still mean something:
// the 100 milestone becomes 10,000 yen or 1,000,000 rupiah.
struct CurrencyMagnitude {
  // 1, 10, 100, 1000 or 10000; 1 for no code and for codes of dollar-like worth.
  [[nodiscard]] static std::int64_t majorScale(std::optional<std::string_view> code);
};

}  // namespace sparefold
