#pragma once

#include <cstdint>

namespace sparefold {

// A date of the proleptic Gregorian calendar, with no time zone: the unit of all day arithmetic.
// Epoch days count from 1970-01-01 (epoch day 0) over 400-year eras of 146097 days.
struct CivilDate {
  std::int64_t year = 1970;
  std::int64_t month = 1;  // 1–12
  std::int64_t day = 1;    // 1–31

  static CivilDate fromEpochDay(std::int64_t epochDay);
  [[nodiscard]] std::int64_t epochDay() const;

  // a − b·⌊a / b⌋ for a positive divisor b: 0 … b − 1, also for negative a.
  static constexpr std::int64_t floorMod(std::int64_t a, std::int64_t b) { return ((a % b) + b) % b; }
  // 1 = Sunday … 7 = Saturday; epoch day 0 was a Thursday.
  static constexpr std::int64_t weekdayNumber(std::int64_t epochDay) { return floorMod(epochDay + 4, 7) + 1; }
  static std::int64_t daysInMonth(std::int64_t year, std::int64_t month);

  friend bool operator==(const CivilDate&, const CivilDate&) = default;
  friend auto operator<=>(const CivilDate&, const CivilDate&) = default;
};

}  // namespace sparefold
