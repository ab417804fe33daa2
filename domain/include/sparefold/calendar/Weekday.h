#pragma once

#include <array>
#include <cstdint>
#include <expected>
#include <optional>

#include "sparefold/json/Codec.h"

namespace sparefold {

// Days of the week with the numbers every record uses: 1 = Sunday … 7 = Saturday.
enum class Weekday : std::int64_t { sunday = 1, monday, tuesday, wednesday, thursday, friday, saturday };

inline constexpr std::array<Weekday, 7> allWeekdays{Weekday::sunday,    Weekday::monday,   Weekday::tuesday,
                                                    Weekday::wednesday, Weekday::thursday, Weekday::friday,
                                                    Weekday::saturday};

constexpr std::int64_t rawValue(Weekday weekday) { return static_cast<std::int64_t>(weekday); }

// The weekday numbered `raw`, or absent outside 1–7.
[[nodiscard]] constexpr std::optional<Weekday> makeWeekday(std::int64_t raw) {
  if (raw < 1 || raw > 7) return std::nullopt;
  return static_cast<Weekday>(raw);
}

namespace json {
template <>
struct Codec<Weekday> {
  [[nodiscard]] static std::expected<Weekday, DecodeError> decode(const Value& value);
  static void encode(Writer& writer, Weekday weekday);
};
}  // namespace json

}  // namespace sparefold
