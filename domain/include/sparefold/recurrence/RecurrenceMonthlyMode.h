#pragma once

#include <cstdint>
#include <expected>
#include <variant>

#include "sparefold/json/Codec.h"

namespace sparefold {

// How a monthly recurrence picks its day in each month: a day of the month (clamped to the month's
// length), or the n-th given weekday. The values are checked by the recurrence that holds the mode.
struct RecurrenceMonthlyMode {
  struct DayOfMonth {
    std::int64_t day;  // 1–31
    friend bool operator==(const DayOfMonth&, const DayOfMonth&) = default;
  };
  struct NthWeekday {
    std::int64_t n;        // 1–4, or `last`
    std::int64_t weekday;  // 1 = Sunday … 7 = Saturday
    friend bool operator==(const NthWeekday&, const NthWeekday&) = default;
  };

  // The ordinal of the last such weekday of the month (the fourth or the fifth).
  static constexpr std::int64_t last = -1;

  std::variant<DayOfMonth, NthWeekday> value;

  static constexpr RecurrenceMonthlyMode dayOfMonth(std::int64_t day) { return {DayOfMonth{day}}; }
  static constexpr RecurrenceMonthlyMode nthWeekday(std::int64_t n, std::int64_t weekday) {
    return {NthWeekday{n, weekday}};
  }

  friend bool operator==(const RecurrenceMonthlyMode&, const RecurrenceMonthlyMode&) = default;
};

namespace json {
template <>
struct Codec<RecurrenceMonthlyMode> {
  [[nodiscard]] static std::expected<RecurrenceMonthlyMode, DecodeError> decode(const Value& value);
  static void encode(Writer& writer, const RecurrenceMonthlyMode& mode);
};
}  // namespace json

}  // namespace sparefold
