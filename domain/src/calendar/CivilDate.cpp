#include "sparefold/calendar/CivilDate.h"

namespace sparefold {
namespace {

constexpr std::int64_t daysPerEra = 146097;
constexpr std::int64_t epochShift = 719468;  // days from 0000-03-01 to 1970-01-01

constexpr std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return (a - CivilDate::floorMod(a, b)) / b; }

constexpr bool isLeapYear(std::int64_t year) {
  return CivilDate::floorMod(year, 4) == 0 && (CivilDate::floorMod(year, 100) != 0 || CivilDate::floorMod(year, 400) == 0);
}

}  // namespace

std::int64_t CivilDate::epochDay() const {
  // Years start on 1 March, so that the leap day ends the year.
  std::int64_t shiftedYear = month <= 2 ? year - 1 : year;
  std::int64_t era = floorDiv(shiftedYear, 400);
  std::int64_t yearOfEra = shiftedYear - 400 * era;
  std::int64_t shiftedMonth = month <= 2 ? month + 9 : month - 3;
  std::int64_t dayOfYear = (153 * shiftedMonth + 2) / 5 + day - 1;
  std::int64_t dayOfEra = 365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return daysPerEra * era + dayOfEra - epochShift;
}

CivilDate CivilDate::fromEpochDay(std::int64_t epochDay) {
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

std::int64_t CivilDate::daysInMonth(std::int64_t year, std::int64_t month) {
  constexpr std::int64_t days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2 && isLeapYear(year)) return 29;
  return days[month - 1];
}

}  // namespace sparefold
