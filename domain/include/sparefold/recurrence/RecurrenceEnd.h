#pragma once

#include <expected>
#include <optional>

#include "sparefold/calendar/DayKey.h"
#include "sparefold/json/Codec.h"

namespace sparefold {

// The last day a recurrence can fall on, or none. The end day itself still counts.
struct RecurrenceEnd {
  std::optional<DayKey> date = std::nullopt;  // absent: the recurrence never ends

  static RecurrenceEnd never() { return {}; }
  static RecurrenceEnd onDate(DayKey day) { return {std::move(day)}; }

  friend bool operator==(const RecurrenceEnd&, const RecurrenceEnd&) = default;
};

namespace json {
template <>
struct Codec<RecurrenceEnd> {
  [[nodiscard]] static std::expected<RecurrenceEnd, DecodeError> decode(const Value& value);
  static void encode(Writer& writer, const RecurrenceEnd& end);
};
}  // namespace json

}  // namespace sparefold
