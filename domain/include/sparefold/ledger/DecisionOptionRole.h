#pragma once

#include <expected>

#include "sparefold/json/Codec.h"

namespace sparefold {

// Which side of a swap an option is: the one first considered (the dearer) or the one chosen.
enum class DecisionOptionRole { considered, chosen };

namespace json {
template <>
struct Codec<DecisionOptionRole> {
  static std::expected<DecisionOptionRole, DecodeError> decode(const Value& value);
  static void encode(Writer& writer, DecisionOptionRole value);
};
}  // namespace json

}  // namespace sparefold
