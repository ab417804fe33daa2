#pragma once

namespace sparefold {

// Why a new allocation was refused.
enum class AllocationConstructionError {
  amountNotPositive,
};

}  // namespace sparefold
