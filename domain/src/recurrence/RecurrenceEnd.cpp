/*
 * Reads and writes the end of a recurrence as a JSON object whose `kind` is `never` or `onDate`,
 * the latter with a `date` beside it.
 */
#include "sparefold/recurrence/RecurrenceEnd.h"

#include <string>

#include "sparefold/json/ObjectReader.h"
#include "sparefold/json/Writer.h"

namespace sparefold::json {

std::expected<RecurrenceEnd, DecodeError> Codec<RecurrenceEnd>::decode(const Value& value) {
  return ObjectReader::read(value, [](ObjectReader& object) -> std::expected<RecurrenceEnd, DecodeError> {
    auto kind = object.required<std::string>("kind");
    if (kind == "never") return RecurrenceEnd::never();
    if (kind == "onDate") return RecurrenceEnd::onDate(object.required<DayKey>("date"));
    // An unknown kind is refused, since reading it as `never` would turn a bounded rule into an
    // endless one.
    return std::unexpected(DecodeError{.description = "unknown end kind", .codingPath = "kind"});
  });
}

void Codec<RecurrenceEnd>::encode(Writer& writer, const RecurrenceEnd& end) {
  if (end.date) {
    writer.object().field("kind", std::string("onDate")).field("date", *end.date);
    return;
  }
  writer.object().field("kind", std::string("never"));
}

}  // namespace sparefold::json
