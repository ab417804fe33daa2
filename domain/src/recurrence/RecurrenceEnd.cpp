#include "sparefold/recurrence/RecurrenceEnd.h"

#include <string>

#include "sparefold/json/Value.h"
#include "sparefold/json/Writer.h"

namespace sparefold::json {

std::expected<RecurrenceEnd, DecodeError> Codec<RecurrenceEnd>::decode(const Value& value) {
  ObjectReader object(value);
  auto kind = object.result(object.required<std::string>("kind"));
  if (!kind) return std::unexpected(kind.error());
  if (*kind == "never") return RecurrenceEnd::never();
  if (*kind == "onDate") {
    DayKey date = object.required<DayKey>("date");
    return object.result(RecurrenceEnd::onDate(std::move(date)));
  }
  return std::unexpected(DecodeError{.description = "unknown end kind", .codingPath = "kind"});
}

void Codec<RecurrenceEnd>::encode(Writer& writer, const RecurrenceEnd& end) {
  if (end.date) {
    writer.object().field("kind", std::string("onDate")).field("date", *end.date);
    return;
  }
  writer.object().field("kind", std::string("never"));
}

}  // namespace sparefold::json
