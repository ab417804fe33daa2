#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "sparefold/calendar/CivilDate.h"
#include "sparefold/json/Codec.h"

namespace sparefold {

// A civil date as records store it, "2025-03-07": four-digit year 1–9999, two-digit month and day,
// a real Gregorian date. Keys are stored with a record and never recomputed; their text order is
// date order.
class DayKey {
 public:
  using Components = CivilDate;

  // The key holding `text` unchanged, or absent when `text` names no valid day.
  [[nodiscard]] static std::optional<DayKey> parse(std::string_view text);
  // The year, month and day of a valid day key text.
  [[nodiscard]] static std::optional<Components> parseComponents(std::string_view text);
  // The key of `date` as "%04d-%02d-%02d" writes it, unchecked (a date outside years 1–9999 gives a
  // key that later arithmetic treats as unreadable).
  static DayKey of(const CivilDate& date);

  // The days a key can name, 0001-01-01 through 9999-12-31, as epoch days.
  static constexpr std::int64_t firstEpochDay = CivilDate{.year = 1, .month = 1, .day = 1}.epochDay();
  static constexpr std::int64_t lastEpochDay = CivilDate{.year = 9999, .month = 12, .day = 31}.epochDay();

  [[nodiscard]] const std::string& value() const { return value_; }
  [[nodiscard]] const std::string& description() const { return value_; }
  [[nodiscard]] std::optional<Components> components() const { return parseComponents(value_); }
  // The epoch day of the key's date; absent for a key that names no day (only `of` can make one).
  [[nodiscard]] std::optional<std::int64_t> epochDay() const;

  friend bool operator==(const DayKey&, const DayKey&) = default;
  friend auto operator<=>(const DayKey&, const DayKey&) = default;

 private:
  explicit DayKey(std::string value) : value_(std::move(value)) {}

  std::string value_;
};

namespace json {
template <>
struct Codec<DayKey> {
  [[nodiscard]] static std::expected<DayKey, DecodeError> decode(const Value& value);
  static void encode(Writer& writer, const DayKey& key);
};
}  // namespace json

}  // namespace sparefold

template <>
struct std::hash<sparefold::DayKey> {
  std::size_t operator()(const sparefold::DayKey& key) const noexcept { return std::hash<std::string>{}(key.value()); }
};
