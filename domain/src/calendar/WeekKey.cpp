/*
 * Gives a week key its readable text and its JSON form, which is an object of three numbers,
 * unlike the bare strings of day and month keys.
 */
#include "sparefold/calendar/WeekKey.h"

#include "calendar/KeyText.h"
#include "sparefold/json/ObjectReader.h"
#include "sparefold/json/Writer.h"

namespace sparefold {

// Week 5 of 2024 with first weekday 2 reads "2024-W05-2".
std::string WeekKey::description() const {
  std::string text;
  keytext::appendPadded(text, isoYear, 4);
  text += "-W";
  keytext::appendPadded(text, isoWeek, 2);
  text += '-';
  keytext::appendPadded(text, firstWeekday, 1);
  return text;
}

namespace json {

std::expected<WeekKey, DecodeError> Codec<WeekKey>::decode(const Value& value) {
  return ObjectReader::read(value, [](ObjectReader& object) {
    return WeekKey{.isoYear = object.required<std::int64_t>("isoYear"),
                   .isoWeek = object.required<std::int64_t>("isoWeek"),
                   .firstWeekday = object.required<std::int64_t>("firstWeekday")};
  });
}

// The first weekday is stored too, because the same year and week number cover other days when
// weeks start on another weekday.
void Codec<WeekKey>::encode(Writer& writer, const WeekKey& key) {
  writer.object().field("isoYear", key.isoYear).field("isoWeek", key.isoWeek).field("firstWeekday", key.firstWeekday);
}

}  // namespace json
}  // namespace sparefold
