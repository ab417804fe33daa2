/*
 * Turns a goal's fraction into a whole percentage and writes it for a locale. Rounding goes down,
 * so 0.999 shows 99% and 100% waits for a full goal.
 */
#include "sparefold/presentation/format/GoalProgressFormatting.h"

#include <unicode/numberformatter.h>

#include <cmath>
#include <cstdint>

namespace sparefold::presentation {
namespace {

// 2^63: the first double beyond the 64-bit range.
constexpr double beyondInt64 = 9223372036854775808.0;

}  // namespace

std::int64_t GoalProgressFormatting::wholePercent(double fraction) {
  double hundredfold = fraction * 100;
  // NaN fails both comparisons below and would reach the integer cast, which is undefined for it.
  if (std::isnan(hundredfold)) return 0;
  if (hundredfold >= beyondInt64) return 100;
  // The comparison is strict because -2^63 itself fits in 64 bits.
  if (hundredfold < -beyondInt64) return 0;
  auto percent = static_cast<std::int64_t>(std::floor(hundredfold));
  // 0.29 × 100 is 28.999… in binary; the fraction is still 29%, as (28 + 1) / 100 reads it back.
  if (percent < INT64_MAX && static_cast<double>(percent + 1) / 100 <= fraction) ++percent;
  return percent;
}

std::string GoalProgressFormatting::percent(double fraction, const icu::Locale& locale) {
  UErrorCode status = U_ZERO_ERROR;
  // The percent unit adds the sign without multiplying, so 29 is written as 29%, not 2900%.
  icu::UnicodeString text = icu::number::NumberFormatter::withLocale(locale)
                                .unit(icu::NoUnit::percent())
                                .precision(icu::number::Precision::integer())
                                .formatInt(wholePercent(fraction), status)
                                .toString(status);
  std::string utf8;
  return U_SUCCESS(status) ? text.toUTF8String(utf8) : std::to_string(wholePercent(fraction)) + "%";
}

}  // namespace sparefold::presentation
