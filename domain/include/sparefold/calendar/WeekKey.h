#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <functional>
#include <string>

#include "sparefold/hashing/HashCombine.h"
#include "sparefold/json/Codec.h"

namespace sparefold {

// A week of the user's calendar as records store it. Week 1 of a year is the week that holds
// 1 January (so the last days of December may belong to the next year's week 1, and there is never
// a week 0); this is not ISO 8601 numbering, even with a Monday start. The first weekday under which
// the key was computed is part of it: a change of first weekday starts new keys.
struct WeekKey {
  std::int64_t isoYear = 0;
  std::int64_t isoWeek = 0;
  std::int64_t firstWeekday = 0;  // raw value 1–7 of the first weekday

  // "2025-W07-2"
  [[nodiscard]] std::string description() const;

  friend bool operator==(const WeekKey&, const WeekKey&) = default;
  friend auto operator<=>(const WeekKey&, const WeekKey&) = default;
};

namespace json {
template <>
struct Codec<WeekKey> {
  [[nodiscard]] static std::expected<WeekKey, DecodeError> decode(const Value& value);
  static void encode(Writer& writer, const WeekKey& key);
};
}  // namespace json

}  // namespace sparefold

template <>
struct std::hash<sparefold::WeekKey> {
  std::size_t operator()(const sparefold::WeekKey& key) const noexcept {
    return sparefold::combinedHash(key.isoYear, key.isoWeek, key.firstWeekday);
  }
};
