#pragma once

#include <unicode/locid.h>

#include <cstdint>
#include <string>

namespace sparefold::presentation {

struct GoalProgressFormatting {
  // The fraction as a whole percentage, always rounded down (0.999 is 99%), in the locale's style. A
  // fraction that is exactly a whole percentage shows it even when its product with 100 falls a hair
  // short in binary (0.29 is 29%). Not a number shows 0%; a fraction whose hundredfold is beyond the
  // 64-bit range shows 0% below zero and 100% above.
  [[nodiscard]] static std::string percent(double fraction, const icu::Locale& locale);
  // The number behind it: floor(fraction × 100) as the fraction reads it, 100 beyond the 64-bit range.
  [[nodiscard]] static std::int64_t wholePercent(double fraction);
};

}  // namespace sparefold::presentation
