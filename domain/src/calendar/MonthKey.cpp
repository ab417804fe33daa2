/*
 * Turns a year and month into a fixed-width text key and back, so that year 2024 and month 3
 * become "2024-03".
 */
#include "sparefold/calendar/MonthKey.h"

#include "calendar/KeyText.h"

namespace sparefold {
namespace {

constexpr std::array<std::size_t, 2> widths{4, 2};

}  // namespace

std::optional<MonthKey::Components> MonthKey::parseComponents(std::string_view text) {
  auto numbers = keytext::parse(text, widths);
  if (!numbers) return std::nullopt;
  auto [year, month] = *numbers;
  // The scan proves only the digits and the dash, so "2024-13" and "0000-05" get this far and are
  // refused here.
  if (year < 1 || year > 9999 || month < 1 || month > 12) return std::nullopt;
  return Components{.year = year, .month = month};
}

std::optional<MonthKey> MonthKey::parse(std::string_view text) {
  if (!parseComponents(text)) return std::nullopt;
  return MonthKey(std::string(text));
}

// Formats without a range check: year 10000 gives "10000-01", which parse refuses for its length.
MonthKey MonthKey::of(const Components& month) {
  return MonthKey(keytext::format<2>({month.year, month.month}, widths));
}

namespace json {

std::expected<MonthKey, DecodeError> Codec<MonthKey>::decode(const Value& value) {
  return keytext::decodeKey<MonthKey>(value, "MonthKey");
}

void Codec<MonthKey>::encode(Writer& writer, const MonthKey& key) { writer.string(key.value()); }

}  // namespace json
}  // namespace sparefold
