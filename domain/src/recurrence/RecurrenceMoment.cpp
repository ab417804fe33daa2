#include "sparefold/recurrence/RecurrenceMoment.h"

#include "calendar/KeyText.h"

namespace sparefold {
namespace {

constexpr std::int64_t minutesPerDay = 1440;

// "HH" of two decimal digits, as every written key has them.
std::optional<std::int64_t> twoDigits(std::string_view text) {
  auto isDigit = [](char character) { return character >= '0' && character <= '9'; };
  if (text.size() != 2 || !isDigit(text[0]) || !isDigit(text[1])) return std::nullopt;
  return (text[0] - '0') * 10 + (text[1] - '0');
}

// A key of a real day (ten characters) and a time of day within 00:00–23:59 is the day key, "T" and
// five characters of time: comparing such keys as text compares the days as text, then the minutes.
bool hasPlainKey(const RecurrenceMoment& moment) {
  return moment.day.value().size() == 10 && moment.minutes >= 0 && moment.minutes < minutesPerDay;
}

}  // namespace

std::optional<RecurrenceMoment> RecurrenceMoment::parse(std::string_view key) {
  std::size_t separator = key.find('T');
  if (separator == std::string_view::npos || key.find('T', separator + 1) != std::string_view::npos) {
    return std::nullopt;
  }
  std::string_view time = key.substr(separator + 1);
  if (time.size() != 5 || time[2] != ':') return std::nullopt;
  auto hour = twoDigits(time.substr(0, 2));
  auto minute = twoDigits(time.substr(3, 2));
  if (!hour || !minute || *hour > 23 || *minute > 59) return std::nullopt;
  auto day = DayKey::parse(key.substr(0, separator));
  if (!day) return std::nullopt;
  return RecurrenceMoment{.day = std::move(*day), .minutes = *hour * 60 + *minute};
}

std::string RecurrenceMoment::key() const {
  std::string text = day.value();
  text += 'T';
  keytext::appendPadded(text, minutes / 60, 2);
  text += ':';
  keytext::appendPadded(text, minutes % 60, 2);
  return text;
}

std::strong_ordering operator<=>(const RecurrenceMoment& left, const RecurrenceMoment& right) {
  if (hasPlainKey(left) && hasPlainKey(right)) {
    if (auto byDay = left.day.value() <=> right.day.value(); byDay != 0) return byDay;
    return left.minutes <=> right.minutes;
  }
  return left.key() <=> right.key();
}

}  // namespace sparefold
