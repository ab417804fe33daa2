/*
 * Converts between the stored count of seconds from the start of 2001 in UTC and the time
 * library's own type, and keeps that count in JSON as a bare number.
 */
#include "sparefold/calendar/Instant.h"

#include "sparefold/json/Value.h"
#include "sparefold/json/Writer.h"

namespace sparefold {
namespace {

constexpr absl::Time referenceDate = absl::FromUnixSeconds(978307200);  // 2001-01-01T00:00:00Z

}  // namespace

// Times before 2001 give a negative count.
Instant Instant::fromTime(absl::Time time) { return Instant{absl::ToDoubleSeconds(time - referenceDate)}; }

// A count beyond the library's range becomes an infinite time, which UserCalendar::civilSecond
// turns into no wall clock.
absl::Time Instant::toTime() const { return referenceDate + absl::Seconds(secondsSinceReferenceDate); }

namespace json {

std::expected<Instant, DecodeError> Codec<Instant>::decode(const Value& value) {
  auto seconds = value.number();
  if (!seconds) return std::unexpected(std::move(seconds.error()));
  return Instant{*seconds};
}

void Codec<Instant>::encode(Writer& writer, Instant instant) { writer.number(instant.secondsSinceReferenceDate); }

}  // namespace json
}  // namespace sparefold
