#pragma once

#include <expected>

#include "sparefold/json/Codec.h"

namespace sparefold {

// Where a goal stands in the user's eyes; set by whoever edits the goal, never derived from its amounts.
enum class GoalStatus { active, achieved, archived };

namespace json {
template <>
struct Codec<GoalStatus> {
  static std::expected<GoalStatus, DecodeError> decode(const Value& value);
  static void encode(Writer& writer, GoalStatus status);
};
}  // namespace json

}  // namespace sparefold
