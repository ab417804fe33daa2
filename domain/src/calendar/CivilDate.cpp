/*
 * Gives the length of a month in the Gregorian calendar.
 */
#include "sparefold/calendar/CivilDate.h"

namespace sparefold {
namespace {

constexpr bool isLeapYear(std::int64_t year) {
  return CivilDate::floorMod(year, 4) == 0 &&
         (CivilDate::floorMod(year, 100) != 0 || CivilDate::floorMod(year, 400) == 0);
}

}  // namespace

std::int64_t CivilDate::daysInMonth(std::int64_t year, std::int64_t month) {
  constexpr std::int64_t days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2 && isLeapYear(year)) return 29;
  // The caller must pass a month from 1 to 12: April, 4, reads days[3], which is 30.
  return days[month - 1];
}

}  // namespace sparefold
