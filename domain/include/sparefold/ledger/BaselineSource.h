#pragma once

#include <expected>

#include "sparefold/json/Codec.h"

namespace sparefold {

// Where a decision's baseline amount came from; stored as its case name.
enum class BaselineSource { userEstimate, observedPrice, priorRecurring, alternativeOption, historicalAverage, linkedTransaction };

namespace json {
template <>
struct Codec<BaselineSource> {
  static std::expected<BaselineSource, DecodeError> decode(const Value& value);
  static void encode(Writer& writer, BaselineSource value);
};
}  // namespace json

}  // namespace sparefold
