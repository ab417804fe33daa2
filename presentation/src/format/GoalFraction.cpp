#include "sparefold/presentation/format/GoalFraction.h"

#include <algorithm>

namespace sparefold::presentation {

// A target below one cent gives 0 rather than a division by zero; over-allocation stops at 1.
double GoalFraction::of(const Goal& goal) {
  const std::int64_t target = goal.targetCents().cents;
  if (target < 1) return 0;
  return std::clamp(static_cast<double>(goal.allocatedCents().cents) / static_cast<double>(target), 0.0, 1.0);
}

}  // namespace sparefold::presentation
