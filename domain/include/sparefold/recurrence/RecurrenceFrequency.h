#pragma once

#include <array>
#include <expected>

#include "sparefold/json/Codec.h"

namespace sparefold {

// The unit a recurrence repeats in; stored as its case name.
enum class RecurrenceFrequency { daily, weekly, monthly, yearly };

inline constexpr std::array<RecurrenceFrequency, 4> allRecurrenceFrequencies{
    RecurrenceFrequency::daily, RecurrenceFrequency::weekly, RecurrenceFrequency::monthly, RecurrenceFrequency::yearly};

namespace json {
template <>
struct Codec<RecurrenceFrequency> {
  static std::expected<RecurrenceFrequency, DecodeError> decode(const Value& value);
  static void encode(Writer& writer, RecurrenceFrequency frequency);
};
}  // namespace json

}  // namespace sparefold
