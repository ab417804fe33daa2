#pragma once

#include <expected>

#include "sparefold/json/Codec.h"

namespace sparefold {

// How real a credit to a goal is; stored as "virtual" or "banked".
enum class AllocationMode {
  virtual_,  // earmarked inside the app only ("virtual": the case name is a C++ keyword)
  banked,    // really moved to savings, possibly by a named outside transfer
};

namespace json {
template <>
struct Codec<AllocationMode> {
  static std::expected<AllocationMode, DecodeError> decode(const Value& value);
  static void encode(Writer& writer, AllocationMode mode);
};
}  // namespace json

}  // namespace sparefold
