#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sparefold/json/CaseNames.h"
#include "sparefold/ledger/DecisionOption.h"
#include "sparefold/money/Money.h"

namespace sparefold {

// What sort of Diff a decision is; stored as its case name.
enum class DecisionKind { spentLess, skipped, swapped, reducedRecurring };

// The kind a new decision gets: one from a recurring rule reduced a recurring cost; a considered and
// a chosen option make a swap; nothing spent is a skip; anything else was bought for less.
DecisionKind deriveDecisionKind(Money actualCents, const std::vector<DecisionOption>& options,
                                const std::optional<std::string>& recurringRuleId);

template <>
struct CaseNames<DecisionKind> {
  static constexpr std::string_view typeName = "DecisionKind";
  static constexpr std::array<CaseName<DecisionKind>, 4> cases{{
      {DecisionKind::spentLess, "spentLess"},
      {DecisionKind::skipped, "skipped"},
      {DecisionKind::swapped, "swapped"},
      {DecisionKind::reducedRecurring, "reducedRecurring"},
  }};
};

}  // namespace sparefold
