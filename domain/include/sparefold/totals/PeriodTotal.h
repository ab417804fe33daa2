#pragma once

#include <cstdint>
#include <vector>

#include "sparefold/money/Money.h"
#include "sparefold/totals/CategoryTotal.h"

namespace sparefold {

// Money kept in one period (a week, day or month key) by the decisions that count there.
template <class Key>
struct PeriodTotal {
  Key key;
  Money diffCents;
  std::int64_t decisionCount = 0;
  std::vector<CategoryTotal> byCategory;  // in category order, uncategorised last

  friend bool operator==(const PeriodTotal&, const PeriodTotal&) = default;
};

}  // namespace sparefold
