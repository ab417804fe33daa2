#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "sparefold/calendar/Instant.h"
#include "sparefold/calendar/UserCalendar.h"
#include "sparefold/goals/Goal.h"
#include "sparefold/ledger/Decision.h"
#include "sparefold/money/Money.h"

namespace sparefold {

// A calendar year looked back on: the money kept, how many Diffs, the biggest one and the goals
// reached. A Diff belongs to the year of its stored month key, the year it was logged in the user's
// calendar; deleted Diffs never count.
struct YearInReview {
  struct Summary {
    std::int64_t year = 0;
    Money keptCents;
    std::int64_t diffCount = 0;
    std::optional<Decision> biggest = std::nullopt;  // the largest diff, the earliest of equals
    std::int64_t goalsReached = 0;                   // whenever they were reached: goals keep no date

    friend bool operator==(const Summary&, const Summary&) = default;
  };

  static Summary summary(std::int64_t year, std::span<const Decision> decisions, std::span<const Goal> goals);
  // Achieved goals, and active ones credited with at least their target; never archived ones.
  static bool isReached(const Goal& goal);
  // The year whose card to show at `at`: in December that year, in January the year before, in any
  // other month none.
  static std::optional<std::int64_t> cardYear(Instant at, const UserCalendar& calendar);
};

}  // namespace sparefold
