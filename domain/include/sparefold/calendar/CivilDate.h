#pragma once

#include <compare>
#include <cstdint>

namespace sparefold {

// A date of the proleptic Gregorian calendar, with no time zone: the unit of all day arithmetic.
// Epoch days count from 1970-01-01 (epoch day 0) over 400-year eras of 146097 days.
struct CivilDate {
  std::int64_t year = 1970;
  std::int64_t month = 1;  // 1–12
  std::int64_t day = 1;    // 1–31

  static constexpr CivilDate fromEpochDay(std::int64_t epochDay);
  [[nodiscard]] constexpr std::int64_t epochDay() const;

  // Months since January of year 0: the count that month arithmetic works in.
  [[nodiscard]] constexpr std::int64_t monthIndex() const { return year * 12 + (month - 1); }
  // The first day of the month that `monthIndex` counts.
  static constexpr CivilDate firstDayOfMonth(std::int64_t monthIndex) {
    std::int64_t monthOfYear = floorMod(monthIndex, 12) + 1;
    return CivilDate{.year = (monthIndex - (monthOfYear - 1)) / 12, .month = monthOfYear, .day = 1};
  }

  // a − b·⌊a / b⌋ for a positive divisor b: 0 … b − 1, also for negative a.
  static constexpr std::int64_t floorMod(std::int64_t a, std::int64_t b) { return ((a % b) + b) % b; }
  // 1 = Sunday … 7 = Saturday; epoch day 0 was a Thursday.
  static constexpr std::int64_t weekdayNumber(std::int64_t epochDay) { return floorMod(epochDay + 4, 7) + 1; }
  static std::int64_t daysInMonth(std::int64_t year, std::int64_t month);

  friend bool operator==(const CivilDate&, const CivilDate&) = default;
  friend auto operator<=>(const CivilDate&, const CivilDate&) = default;

 private:
  static constexpr std::int64_t daysPerEra = 146097;
  static constexpr std::int64_t epochShift = 719468;  // days from 0000-03-01 to 1970-01-01

  static constexpr std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return (a - floorMod(a, b)) / b; }
};

// Constant expressions, so that fixed days (the first and last a day key can name) are computed once
// by the compiler.
constexpr std::int64_t CivilDate::epochDay() const {
  // Years start on 1 March, so that the leap day ends the year.
  std::int64_t shiftedYear = month <= 2 ? year - 1 : year;
  std::int64_t era = floorDiv(shiftedYear, 400);
  std::int64_t yearOfEra = shiftedYear - 400 * era;
  std::int64_t shiftedMonth = month <= 2 ? month + 9 : month - 3;
  std::int64_t dayOfYear = (153 * shiftedMonth + 2) / 5 + day - 1;
  std::int64_t dayOfEra = 365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return daysPerEra * era + dayOfEra - epochShift;
}

constexpr CivilDate CivilDate::fromEpochDay(std::int64_t epochDay) {
  std::int64_t shifted = epochDay + epochShift;
  std::int64_t era = floorDiv(shifted, daysPerEra);
  std::int64_t dayOfEra = shifted - era * daysPerEra;
  std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
  std::int64_t day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
  std::int64_t month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
  std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
  return CivilDate{.year = year, .month = month, .day = day};
}

}  // namespace sparefold
