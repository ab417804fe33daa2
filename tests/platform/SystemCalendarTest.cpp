#include "sparefold/platform/SystemCalendar.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace sparefold::platform {
namespace {

TEST(FirstWeekdayNumber, MapsTheLocaleOriginAndOffset) {
  struct Case {
    unsigned origin;
    int fromOrigin;
    std::optional<int> expected;
  };
  const Case cases[] = {
      {19971130, 1, 1},             // Sunday origin, first day 1: Sunday (en_US)
      {19971130, 2, 2},             // Sunday origin, second day: Monday (de_DE)
      {19971130, 7, 7},             // Sunday origin, seventh day: Saturday (ar_EG)
      {19971201, 1, 2},             // Monday origin, first day: Monday
      {19971201, 7, 1},             // Monday origin, seventh day: Sunday
      {12345678, 3, 3},             // an unknown origin reads as Sunday
      {19971130, 0, std::nullopt},  // no usable day
      {19971130, 8, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(firstWeekdayNumber(c.origin, c.fromOrigin), c.expected) << c.origin << " " << c.fromOrigin;
  }
}

// The locales come compiled from the build (LOCPATH), so no system-wide locale is needed.
std::optional<int> firstWeekdayWith(const char* lcAll, const char* lcTime, const char* lang) {
  auto set = [](const char* variable, const char* value) {
    if (value)
      setenv(variable, value, 1);
    else
      unsetenv(variable);
  };
  set("LC_ALL", lcAll);
  set("LC_TIME", lcTime);
  set("LANG", lang);
  return systemFirstWeekdayNumber();
}

TEST(SessionLocale, FirstWeekdayFollowsLcTime) {
  EXPECT_EQ(firstWeekdayWith(nullptr, "de_DE.UTF-8", "en_US.UTF-8"), 2);
  EXPECT_EQ(firstWeekdayWith(nullptr, "en_US.UTF-8", "de_DE.UTF-8"), 1);
  EXPECT_EQ(firstWeekdayWith(nullptr, "ar_EG.UTF-8", nullptr), 7);
  EXPECT_EQ(firstWeekdayWith(nullptr, nullptr, "de_DE.UTF-8"), 2);
  EXPECT_EQ(firstWeekdayWith("en_US.UTF-8", "de_DE.UTF-8", nullptr), 1) << "LC_ALL overrides LC_TIME";
  EXPECT_EQ(firstWeekdayWith(nullptr, nullptr, nullptr), 1) << "the C locale starts on Sunday";
  EXPECT_EQ(firstWeekdayWith("xx_XX.UTF-8", nullptr, nullptr), std::nullopt) << "a locale the system lacks";
}

TEST(SystemTimeZone, FollowsTz) {
  setenv("TZ", "Asia/Kolkata", 1);
  absl::TimeZone zone = systemTimeZone();
  absl::Time noonUtc = absl::FromUnixSeconds(1735732800);  // 2025-01-01T12:00:00Z
  EXPECT_EQ(zone.At(noonUtc).cs, absl::CivilSecond(2025, 1, 1, 17, 30, 0));
}

}  // namespace
}  // namespace sparefold::platform
