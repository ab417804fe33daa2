#pragma once

#include <expected>

#include "sparefold/json/Codec.h"

namespace sparefold {

// Where a decision's actual amount came from; stored as its case name.
enum class ActualSource { userEntry, recurringRule, linkedTransaction };

namespace json {
template <>
struct Codec<ActualSource> {
  static std::expected<ActualSource, DecodeError> decode(const Value& value);
  static void encode(Writer& writer, ActualSource value);
};
}  // namespace json

}  // namespace sparefold
