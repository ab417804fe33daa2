#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "sparefold/money/Money.h"

namespace sparefold {

// One whole unit of the user's currency, for fixed amounts stated in dollar-like units (weekly steps,
// milestone thresholds): 10^digits minor units (1 for 0 digits or fewer), scaled up by the
// currency's magnitude so that the amounts still mean something in a currency of small worth. Digits
// above 18 exist in no currency; such a unit clamps at the 64-bit bound like any amount out of range.
[[nodiscard]] Money majorUnit(std::int64_t minorUnitDigits, std::optional<std::string_view> currencyCode);

}  // namespace sparefold
