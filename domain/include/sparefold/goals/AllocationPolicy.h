#pragma once

#include <expected>
#include <span>

#include "sparefold/goals/Allocation.h"
#include "sparefold/ledger/Decision.h"

namespace sparefold {

// The credit limit: a decision can be credited to goals only up to the money it kept.
struct AllocationPolicy {
  enum class ValidationError { exceedsDecisionDiff };

  // Refuses `candidate` when it credits `decision` and, together with the `existing` credits of that
  // decision, would exceed what it kept; reaching it exactly is allowed. A candidate for any other
  // decision, or for none, is accepted unchecked. When an allocation is being edited, its previous
  // version must not be among `existing`, or it would count twice.
  [[nodiscard]] static std::expected<void, ValidationError> validate(const Allocation& candidate,
                                                                     std::span<const Allocation> existing,
                                                                     const Decision& decision);
};

}  // namespace sparefold
