#pragma once

#include <array>
#include <expected>

#include "sparefold/json/Codec.h"

namespace sparefold {

// What a plan is: a purchase the user means to make, or an item they are still thinking about.
// Stored as its case name.
enum class PlanKind { spend, thinking };

inline constexpr std::array<PlanKind, 2> allPlanKinds{PlanKind::spend, PlanKind::thinking};

namespace json {
template <>
struct Codec<PlanKind> {
  static std::expected<PlanKind, DecodeError> decode(const Value& value);
  static void encode(Writer& writer, PlanKind kind);
};
}  // namespace json

}  // namespace sparefold
