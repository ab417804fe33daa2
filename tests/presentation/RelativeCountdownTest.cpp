/*
 * Checks the countdown wording by adding a signed number of seconds to one fixed UTC instant and
 * comparing the text in the case's locale.
 */
#include "sparefold/presentation/format/RelativeCountdown.h"

#include <gtest/gtest.h>

#include "tests/support/CalendarTestSupport.h"

namespace sparefold {
namespace {

TEST(RelativeCountdown, CountsDownInTheLargestWholeUnit) {
  const Instant now = testing::utc(2026, 11, 20, 10, 0);
  const struct {
    // Negative values lie in the past. Units are cut, not rounded: 3 h 59 min is 14,340 seconds
    // and still reads "in 3 hours".
    double secondsLeft;
    const char* locale;
    const char* text;
  } cases[] = {
      {3 * 3600 + 59 * 60, "en_US", "in 3 hours"},
      {3600, "en_US", "in 1 hour"},
      {45 * 60 + 59, "en_US", "in 45 minutes"},
      {30, "en_US", "in 30 seconds"},
      {12 * 86400 + 23 * 3600, "en_US", "in 12 days"},
      {-2 * 86400, "en_US", "2 days ago"},
      {2 * 86400, "de_DE", "in 2 Tagen"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(presentation::RelativeCountdown::text(now, now + c.secondsLeft, icu::Locale(c.locale)), c.text)
        << c.secondsLeft;
  }
}

}  // namespace
}  // namespace sparefold
