#pragma once

namespace sparefold {

// Why a goal's amounts were refused, in the order the checks run: the first failing check is reported.
enum class GoalConstructionError {
  targetNotPositive,
  allocatedNegative,
};

}  // namespace sparefold
