/*
 * Checks which instant a ledger counts as tracked from. The tests build decisions in memory, pass
 * them to the resolver with a clock and a calendar, and compare exact UTC instants. A stored
 * anchor wins; without one, the decisions that are not deleted give the start of their first
 * calendar week, and with none left the result is now.
 */
#include "sparefold/totals/TrackingAnchor.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/CalendarTestSupport.h"

namespace sparefold {
namespace {

using testing::calendar;
using testing::utc;

Decision logged(const char* id, Instant occurredAt, std::optional<Instant> deletedAt = std::nullopt) {
  return *Decision::make({.id = id,
                          .occurredAt = occurredAt,
                          .calendar = calendar("UTC"),
                          .baselineCents = Money{500},
                          .actualCents = Money{0},
                          .deletedAt = deletedAt});
}

TEST(TrackingAnchor, StartsAtTheWeekOfTheFirstSurvivingDiff) {
  const Instant now = utc(2025, 6, 1);
  // If the deleted decision counted, Thursday 2 January 2025 would pull the Monday anchor back to
  // 29 December 2024, 23:00 UTC.
  const std::vector<Decision> ledger{
      logged("b", utc(2025, 3, 14, 9)), logged("deleted-earlier", utc(2025, 1, 2), utc(2025, 1, 3)),
      logged("a", utc(2025, 3, 12, 22, 30)),  // Wednesday 23:30 in Berlin
  };
  // Monday 10 March 2025, 00:00 in Berlin (UTC+1); with Sunday weeks, Sunday 9 March.
  const UserCalendar berlinMondays = calendar("Europe/Berlin", Weekday::monday);
  EXPECT_EQ(TrackingAnchor::resolve({.decisions = ledger, .now = now, .calendar = berlinMondays}), utc(2025, 3, 9, 23));
  const UserCalendar berlinSundays = calendar("Europe/Berlin", Weekday::sunday);
  EXPECT_EQ(TrackingAnchor::resolve({.decisions = ledger, .now = now, .calendar = berlinSundays}), utc(2025, 3, 8, 23));
}

TEST(TrackingAnchor, PrefersTheStoredAnchorAndFallsBackToNow) {
  const Instant now = utc(2025, 6, 1, 12);
  const UserCalendar inUtc = calendar("UTC");
  const std::vector<Decision> ledger{logged("a", utc(2025, 3, 12))};
  // 1 January 2020 is a Wednesday and comes back unchanged: a stored anchor is not moved to the
  // start of its week.
  EXPECT_EQ(TrackingAnchor::resolve({.stored = utc(2020, 1, 1), .decisions = ledger, .now = now, .calendar = inUtc}),
            utc(2020, 1, 1));
  // Noon comes back as it stands, not rounded down to a day or a week.
  EXPECT_EQ(TrackingAnchor::resolve({.decisions = {}, .now = now, .calendar = inUtc}), now);
  const std::vector<Decision> allDeleted{logged("a", utc(2025, 3, 12), utc(2025, 3, 13))};
  EXPECT_EQ(TrackingAnchor::resolve({.decisions = allDeleted, .now = now, .calendar = inUtc}), now);
}

}  // namespace
}  // namespace sparefold
