#pragma once

#include <unicode/locid.h>

#include <string>

#include "sparefold/calendar/Instant.h"

namespace sparefold::presentation {

// How long until an instant, in the locale's words ("in 3 hours", "in 12 minutes", "2 days ago"): the
// largest of seconds, minutes, hours and days that is at least one, counted down (whole units,
// rounded toward zero), so the text never claims more time than is left.
struct RelativeCountdown {
  [[nodiscard]] static std::string text(Instant now, Instant target, const icu::Locale& locale);
};

}  // namespace sparefold::presentation
