#pragma once

namespace sparefold {

// Why a new recurring rule was refused, in the order the checks run: the first failing check is
// reported.
enum class RecurringRuleConstructionError {
  previousNotPositive,
  newNegative,
  notADiff,  // the new cost is not below the previous one, so nothing is kept
  maxPeriodsNotPositive,
};

}  // namespace sparefold
