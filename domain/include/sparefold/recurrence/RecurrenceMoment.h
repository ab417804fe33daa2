#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "sparefold/calendar/DayKey.h"
#include "sparefold/hashing/HashCombine.h"

namespace sparefold {

// A day and a time of day in minutes after midnight, with no time zone: when an occurrence of a
// recurrence falls. Its key, "2025-03-09T07:30", names the occurrence a generated plan belongs to.
struct RecurrenceMoment {
  DayKey day;
  std::int64_t minutes = 0;

  // The moment a key names, or absent when the key is not a real day, "T", and a time "HH:MM" of two
  // digits each with an hour 00–23 and a minute 00–59.
  [[nodiscard]] static std::optional<RecurrenceMoment> parse(std::string_view key);

  // The day key, "T", then the hour and the minute as "%02d" writes them.
  [[nodiscard]] std::string key() const;

  friend bool operator==(const RecurrenceMoment&, const RecurrenceMoment&) = default;
  // Moments are ordered as their keys are as text, which is time order for the keys of real days.
  friend std::strong_ordering operator<=>(const RecurrenceMoment& left, const RecurrenceMoment& right);
};

}  // namespace sparefold

template <>
struct std::hash<sparefold::RecurrenceMoment> {
  std::size_t operator()(const sparefold::RecurrenceMoment& moment) const noexcept {
    return sparefold::combinedHash(moment.day, moment.minutes);
  }
};
