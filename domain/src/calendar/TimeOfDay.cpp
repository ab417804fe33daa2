/*
 * Builds a time of day from an hour and a minute, and stores it in JSON as an object with those
 * two fields.
 */
#include "sparefold/calendar/TimeOfDay.h"

#include "sparefold/json/ObjectReader.h"
#include "sparefold/json/Writer.h"

namespace sparefold {

// Accepts 0:00 to 23:59, so 24:00 gives nothing.
std::optional<TimeOfDay> TimeOfDay::make(std::int64_t hour, std::int64_t minute) {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59) return std::nullopt;
  return TimeOfDay{.hour = hour, .minute = minute};
}

namespace json {

std::expected<TimeOfDay, DecodeError> Codec<TimeOfDay>::decode(const Value& value) {
  return ObjectReader::read(value, [](ObjectReader& object) {
    return TimeOfDay{.hour = object.required<std::int64_t>("hour"), .minute = object.required<std::int64_t>("minute")};
  });
}

// The field names must match those in decode, or stored times can no longer be read.
void Codec<TimeOfDay>::encode(Writer& writer, const TimeOfDay& time) {
  writer.object().field("hour", time.hour).field("minute", time.minute);
}

}  // namespace json
}  // namespace sparefold
