/*
 * Turns calendar dates into fixed-width text keys and back: the shared key scanner settles the
 * shape of the text, and the checks here settle whether the date exists. Parsing and JSON decoding
 * go through the same checks, so both accept the same texts.
 */
#include "sparefold/calendar/DayKey.h"

#include "calendar/KeyText.h"

namespace sparefold {
namespace {

constexpr std::array<std::size_t, 3> widths{4, 2, 2};

}  // namespace

std::optional<DayKey::Components> DayKey::parseComponents(std::string_view text) {
  auto numbers = keytext::parse(text, widths);
  if (!numbers) return std::nullopt;
  auto [year, month, day] = *numbers;
  // The date must exist: no 2023-02-29.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return std::nullopt;
  // The month is known to be 1 to 12 by now, which the table lookup in daysInMonth needs.
  if (day > CivilDate::daysInMonth(year, month)) return std::nullopt;
  return CivilDate{.year = year, .month = month, .day = day};
}

std::optional<DayKey> DayKey::parse(std::string_view text) {
  if (!parseComponents(text)) return std::nullopt;
  return DayKey(std::string(text));
}

std::optional<std::int64_t> DayKey::epochDay() const {
  auto date = components();
  if (!date) return std::nullopt;
  return date->epochDay();
}

// Formats without a range check: year 10000 gives "10000-01-01", one character too long for parse
// to accept.
DayKey DayKey::of(const CivilDate& date) {
  return DayKey(keytext::format<3>({date.year, date.month, date.day}, widths));
}

namespace json {

std::expected<DayKey, DecodeError> Codec<DayKey>::decode(const Value& value) {
  return keytext::decodeKey<DayKey>(value, "DayKey");
}

void Codec<DayKey>::encode(Writer& writer, const DayKey& key) { writer.string(key.value()); }

}  // namespace json
}  // namespace sparefold
