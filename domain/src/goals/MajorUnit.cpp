/*
 * Computes a currency's whole unit in minor units: 2 digits give 100 before scaling.
 */
#include "goals/MajorUnit.h"

#include <algorithm>

#include "sparefold/money/CurrencyMagnitude.h"
#include "sparefold/money/Saturating.h"

namespace sparefold {

Money majorUnit(std::int64_t minorUnitDigits, std::optional<std::string_view> currencyCode) {
  // 10^18 still fits in 64 bits and 10^19 does not, so further steps would change nothing.
  constexpr std::int64_t firstOutOfRange = 19;
  std::int64_t minorUnits = 1;
  for (std::int64_t i = 0; i < std::min(minorUnitDigits, firstOutOfRange); ++i) {
    minorUnits = saturatingMultiply(minorUnits, 10);
  }
  return Money{saturatingMultiply(minorUnits, CurrencyMagnitude::majorScale(currencyCode))};
}

}  // namespace sparefold
