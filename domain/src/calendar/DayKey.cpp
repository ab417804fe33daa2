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
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
  CivilDate date{.year = year, .month = month, .day = day};
  // The date must exist: 2023-02-29 comes back from its epoch day as 1 March.
  if (CivilDate::fromEpochDay(date.epochDay()) != date) return std::nullopt;
  return date;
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

DayKey DayKey::of(const CivilDate& date) { return DayKey(keytext::format<3>({date.year, date.month, date.day}, widths)); }

namespace json {

std::expected<DayKey, DecodeError> Codec<DayKey>::decode(const Value& value) {
  return keytext::decodeKey<DayKey>(value, "DayKey");
}

void Codec<DayKey>::encode(Writer& writer, const DayKey& key) { writer.string(key.value()); }

}  // namespace json
}  // namespace sparefold
