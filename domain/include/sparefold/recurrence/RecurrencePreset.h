#pragma once

#include <array>
#include <expected>

#include "sparefold/json/Codec.h"

namespace sparefold {

// The repetition shapes the user picks from when making a recurring plan; stored as its case name.
enum class RecurrencePreset {
  daily,
  weekdays,
  weekends,
  weekly,
  everyTwoWeeks,
  monthly,
  everyThreeMonths,
  everySixMonths,
  yearly,
  custom,
};

inline constexpr std::array<RecurrencePreset, 10> allRecurrencePresets{RecurrencePreset::daily,
                                                                       RecurrencePreset::weekdays,
                                                                       RecurrencePreset::weekends,
                                                                       RecurrencePreset::weekly,
                                                                       RecurrencePreset::everyTwoWeeks,
                                                                       RecurrencePreset::monthly,
                                                                       RecurrencePreset::everyThreeMonths,
                                                                       RecurrencePreset::everySixMonths,
                                                                       RecurrencePreset::yearly,
                                                                       RecurrencePreset::custom};

namespace json {
template <>
struct Codec<RecurrencePreset> {
  static std::expected<RecurrencePreset, DecodeError> decode(const Value& value);
  static void encode(Writer& writer, RecurrencePreset preset);
};
}  // namespace json

}  // namespace sparefold
