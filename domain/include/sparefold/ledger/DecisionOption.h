#pragma once

#include <expected>
#include <optional>
#include <string>

#include "sparefold/json/Codec.h"
#include "sparefold/ledger/DecisionOptionRole.h"
#include "sparefold/money/Money.h"

namespace sparefold {

// One option of a swap: what the user first looked at, or what they took instead.
struct DecisionOption {
  DecisionOptionRole role = DecisionOptionRole::considered;
  std::optional<std::string> label = std::nullopt;  // as the user typed it
  Money amountCents;

  friend bool operator==(const DecisionOption&, const DecisionOption&) = default;
};

namespace json {
template <>
struct Codec<DecisionOption> {
  [[nodiscard]] static std::expected<DecisionOption, DecodeError> decode(const Value& value);
  static void encode(Writer& writer, const DecisionOption& option);
};
}  // namespace json

}  // namespace sparefold
