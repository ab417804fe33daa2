#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "sparefold/calendar/Instant.h"
#include "sparefold/calendar/UserCalendar.h"
#include "sparefold/calendar/Weekday.h"
#include "sparefold/ledger/Decision.h"
#include "sparefold/money/Money.h"

namespace sparefold {

// The weekly recap: due every Sunday at 18:00 local time, about the seven days before it. What it
// says and how it is posted belong to the application that posts it.
struct WeeklyRecapNotice {
  static constexpr Weekday weekday = Weekday::sunday;
  static constexpr std::int64_t hour = 18;
  static constexpr std::int64_t minute = 0;

  // What the recap reports: the money kept in the window and the number of Diffs that kept it.
  struct Recap {
    Money kept;
    std::int64_t count = 0;

    friend bool operator==(const Recap&, const Recap&) = default;
  };

  // The first Sunday 18:00 local time after `now` (at 18:00 exactly, the following Sunday), by the
  // calendar's rule for times that daylight saving skips or repeats. The distant past when that
  // Sunday cannot be placed (only for an absurd `now`).
  static Instant nextFireInstant(Instant now, const UserCalendar& calendar);
  // The non-deleted Diffs logged in the 604 800 seconds before `fireAt` (from it minus a week of
  // elapsed time inclusive, to it exclusive); none when they kept no money.
  static std::optional<Recap> recap(std::span<const Decision> decisions, Instant fireAt);
};

}  // namespace sparefold
