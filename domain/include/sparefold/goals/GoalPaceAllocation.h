#pragma once

#include <expected>

#include "sparefold/calendar/Instant.h"
#include "sparefold/json/Codec.h"
#include "sparefold/money/Money.h"

namespace sparefold {

// An amount credited to a goal and when it was credited: what a goal's pace is measured on.
struct GoalPaceAllocation {
  Money amountCents;
  Instant occurredAt;

  friend bool operator==(const GoalPaceAllocation&, const GoalPaceAllocation&) = default;
};

namespace json {
template <>
struct Codec<GoalPaceAllocation> {
  [[nodiscard]] static std::expected<GoalPaceAllocation, DecodeError> decode(const Value& value);
  static void encode(Writer& writer, const GoalPaceAllocation& allocation);
};
}  // namespace json

}  // namespace sparefold
