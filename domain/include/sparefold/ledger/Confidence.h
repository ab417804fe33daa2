#pragma once

#include <expected>

#include "sparefold/json/Codec.h"

namespace sparefold {

// How sure the user is of a Diff; stored as its case name.
enum class Confidence { certain, likely, considering };

namespace json {
template <>
struct Codec<Confidence> {
  static std::expected<Confidence, DecodeError> decode(const Value& value);
  static void encode(Writer& writer, Confidence value);
};
}  // namespace json

}  // namespace sparefold
