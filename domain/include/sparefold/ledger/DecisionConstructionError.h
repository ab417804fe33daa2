#pragma once

namespace sparefold {

// Why a new decision was refused, in the order the checks run: the first failing check is reported.
enum class DecisionConstructionError {
  baselineNotPositive,
  actualNegative,
  notADiff,  // nothing was kept: the actual amount is not below the baseline
  swappedOptionsInconsistent,
};

}  // namespace sparefold
