/*
 * Writes the time between two instants in a single unit, such as "in 2 hours" or "3 days ago",
 * using the largest unit that fits and seconds below a minute.
 */
#include "sparefold/presentation/format/RelativeCountdown.h"

#include <unicode/reldatefmt.h>
#include <unicode/unistr.h>

#include <array>
#include <cmath>

namespace sparefold::presentation {
namespace {

struct CountdownUnit {
  double seconds;
  URelativeDateTimeUnit unit;
};

// Largest first.
constexpr std::array<CountdownUnit, 3> countdownUnits{{
    {86400, UDAT_REL_UNIT_DAY},
    {3600, UDAT_REL_UNIT_HOUR},
    {60, UDAT_REL_UNIT_MINUTE},
}};

}  // namespace

std::string RelativeCountdown::text(Instant now, Instant target, const icu::Locale& locale) {
  double seconds = target - now;
  CountdownUnit chosen{1, UDAT_REL_UNIT_SECOND};
  for (const CountdownUnit& unit : countdownUnits) {
    // The absolute value lets past targets choose units as future ones do; the sign stays in the
    // count.
    if (std::abs(seconds) >= unit.seconds) {
      chosen = unit;
      break;
    }
  }
  // Drops the part unit: 5400 seconds chooses hours, and 1.5 becomes 1.
  double count = std::trunc(seconds / chosen.seconds);
  // A NaN or infinite difference gives empty text.
  if (!std::isfinite(count)) return {};

  UErrorCode status = U_ZERO_ERROR;
  icu::RelativeDateTimeFormatter formatter(locale, nullptr, UDAT_STYLE_LONG, UDISPCTX_CAPITALIZATION_NONE, status);
  icu::UnicodeString formatted;
  formatter.formatNumeric(count, chosen.unit, formatted, status);
  if (U_FAILURE(status)) return {};
  std::string text;
  formatted.toUTF8String(text);
  return text;
}

}  // namespace sparefold::presentation
