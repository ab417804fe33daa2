#include "sparefold/presentation/format/GoalProgressFormatting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace sparefold {
namespace {

TEST(GoalProgressFormatting, RoundsDown) {
  constexpr double infinity = std::numeric_limits<double>::infinity();
  struct Case {
    double fraction;
    const char* text;
  };
  // The table keeps the layout written for it.
  // clang-format off
  const Case cases[] = {
      {0.44149, "44%"}, {0.999, "99%"}, {1.0, "100%"}, {0, "0%"}, {0.0099, "0%"},
      // Exact whole percentages whose hundredfold falls short in binary.
      {0.29, "29%"}, {0.57, "57%"}, {0.58, "58%"},
      {1.5, "150%"}, {-0.011, "-2%"},
      // Not a number, and beyond the 64-bit range, clamp to 0…100%.
      {std::nan(""), "0%"}, {infinity, "100%"}, {-infinity, "0%"}, {1e300, "100%"}, {-1e300, "0%"},
  };
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_EQ(presentation::GoalProgressFormatting::percent(c.fraction, icu::Locale("en_US")), c.text) << c.fraction;
  }
}

TEST(GoalProgressFormatting, InTheLocalesStyle) {
  EXPECT_EQ(presentation::GoalProgressFormatting::percent(0.44149, icu::Locale("de_DE")), "44\u00A0%");
  EXPECT_EQ(presentation::GoalProgressFormatting::percent(0.5, icu::Locale("ar_EG@numbers=latn")), "50\u200E%\u200E");
}

}  // namespace
}  // namespace sparefold
