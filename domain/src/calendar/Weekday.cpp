/*
 * Stores a weekday in JSON as its plain integer and, on reading, refuses a number that makeWeekday
 * does not turn into a weekday.
 */
#include "sparefold/calendar/Weekday.h"

#include <string>

#include "sparefold/json/Value.h"
#include "sparefold/json/Writer.h"

namespace sparefold::json {

std::expected<Weekday, DecodeError> Codec<Weekday>::decode(const Value& value) {
  auto raw = value.integer();
  // A value that cannot be read as an integer keeps the reader's own error.
  if (!raw) return std::unexpected(std::move(raw.error()));
  if (auto weekday = makeWeekday(*raw)) return *weekday;
  return std::unexpected(
      DecodeError{.description = "Invalid Weekday value: " + std::to_string(*raw), .codingPath = {}});
}

void Codec<Weekday>::encode(Writer& writer, Weekday weekday) { writer.integer(rawValue(weekday)); }

}  // namespace sparefold::json
