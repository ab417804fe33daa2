#pragma once

#include <cstdint>
#include <expected>
#include <optional>

#include "sparefold/json/Codec.h"

namespace sparefold {

// A wall-clock time without a date, as reminder settings hold it.
struct TimeOfDay {
  std::int64_t hour = 0;    // 0–23
  std::int64_t minute = 0;  // 0–59

  // The time, or absent when the hour is outside 0–23 or the minute outside 0–59. Stored times are
  // read back as they are; validity is their creator's concern.
  [[nodiscard]] static std::optional<TimeOfDay> make(std::int64_t hour, std::int64_t minute);

  friend bool operator==(const TimeOfDay&, const TimeOfDay&) = default;
};

namespace json {
template <>
struct Codec<TimeOfDay> {
  [[nodiscard]] static std::expected<TimeOfDay, DecodeError> decode(const Value& value);
  static void encode(Writer& writer, const TimeOfDay& time);
};
}  // namespace json

}  // namespace sparefold
