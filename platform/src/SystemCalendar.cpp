#include "sparefold/platform/SystemCalendar.h"

#include <langinfo.h>
#include <locale.h>  // NOLINT(modernize-deprecated-headers): newlocale() and locale_t are POSIX's, not <clocale>'s

#include <cstdint>

namespace sparefold::platform {
namespace {

constexpr unsigned mondayOrigin = 19971201;

// glibc packs _NL_TIME_WEEK_1STDAY as a number in the place of the returned pointer.
unsigned weekOriginDate(locale_t locale) {
  return static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(nl_langinfo_l(_NL_TIME_WEEK_1STDAY, locale)));
}

}  // namespace

absl::TimeZone systemTimeZone() { return absl::LocalTimeZone(); }

std::optional<int> firstWeekdayNumber(unsigned weekOriginDate, int firstWeekdayFromOrigin) {
  if (firstWeekdayFromOrigin < 1 || firstWeekdayFromOrigin > 7) return std::nullopt;
  int originOffset = weekOriginDate == mondayOrigin ? 1 : 0;  // any other origin reads as Sunday
  return (originOffset + firstWeekdayFromOrigin - 1) % 7 + 1;
}

std::optional<int> systemFirstWeekdayNumber() {
  // A private locale object: the process's global locale stays as it is.
  locale_t locale = newlocale(LC_TIME_MASK, "", locale_t{});
  if (locale == locale_t{}) return std::nullopt;
  std::optional<int> number =
      firstWeekdayNumber(weekOriginDate(locale), nl_langinfo_l(_NL_TIME_FIRST_WEEKDAY, locale)[0]);
  freelocale(locale);
  return number;
}

}  // namespace sparefold::platform
