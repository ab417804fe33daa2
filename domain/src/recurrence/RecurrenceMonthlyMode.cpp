/*
 * Reads and writes a monthly mode as a JSON object tagged by `kind`: `dayOfMonth` goes with `day`,
 * `nthWeekday` with `n` and `weekday`.
 */
#include "sparefold/recurrence/RecurrenceMonthlyMode.h"

#include <string>

#include "sparefold/json/ObjectReader.h"
#include "sparefold/json/Writer.h"

namespace sparefold::json {

// No range is tested here. A day of 40 is left for `Recurrence::make` to refuse when the
// surrounding recurrence is decoded.
std::expected<RecurrenceMonthlyMode, DecodeError> Codec<RecurrenceMonthlyMode>::decode(const Value& value) {
  return ObjectReader::read(value, [](ObjectReader& object) -> std::expected<RecurrenceMonthlyMode, DecodeError> {
    auto kind = object.required<std::string>("kind");
    if (kind == "dayOfMonth") return RecurrenceMonthlyMode::dayOfMonth(object.required<std::int64_t>("day"));
    if (kind == "nthWeekday") {
      std::int64_t n = object.required<std::int64_t>("n");
      std::int64_t weekday = object.required<std::int64_t>("weekday");
      return RecurrenceMonthlyMode::nthWeekday(n, weekday);
    }
    return std::unexpected(DecodeError{.description = "unknown monthlyMode kind", .codingPath = "kind"});
  });
}

void Codec<RecurrenceMonthlyMode>::encode(Writer& writer, const RecurrenceMonthlyMode& mode) {
  if (const auto* nth = std::get_if<RecurrenceMonthlyMode::NthWeekday>(&mode.value)) {
    writer.object().field("kind", std::string("nthWeekday")).field("n", nth->n).field("weekday", nth->weekday);
    return;
  }
  // The n-th weekday form has returned above, so the variant must hold a day here; `std::get`
  // throws if it holds another alternative.
  const auto& dayOfMonth = std::get<RecurrenceMonthlyMode::DayOfMonth>(mode.value);
  writer.object().field("kind", std::string("dayOfMonth")).field("day", dayOfMonth.day);
}

}  // namespace sparefold::json
