#pragma once

#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "sparefold/ledger/DecisionOption.h"
#include "sparefold/money/Money.h"
#include "sparefold/json/Codec.h"

namespace sparefold {

// What sort of Diff a decision is; stored as its case name.
enum class DecisionKind { spentLess, skipped, swapped, reducedRecurring };

// The kind a new decision gets: one from a recurring rule reduced a recurring cost; a considered and
// a chosen option make a swap; nothing spent is a skip; anything else was bought for less.
DecisionKind deriveDecisionKind(Money actualCents, const std::vector<DecisionOption>& options,
                                const std::optional<std::string>& recurringRuleId);

namespace json {
template <>
struct Codec<DecisionKind> {
  static std::expected<DecisionKind, DecodeError> decode(const Value& value);
  static void encode(Writer& writer, DecisionKind value);
};
}  // namespace json

}  // namespace sparefold
