#include "sparefold/history/WeeklyRecapNotice.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "sparefold/calendar/PeriodKeys.h"
#include "tests/support/CalendarTestSupport.h"

namespace sparefold {
namespace {

using testing::calendar;
using testing::utc;

// Expected instants are written in UTC, worked out from the zones' offsets, so that they do not rest
// on the conversions under test.
TEST(WeeklyRecapNotice, NextFireInstantIsTheComingSundayAtSixInTheEvening) {
  struct Case {
    const char* zone;
    Instant now;
    Instant expected;
    const char* when;
  };
  const Case cases[] = {
      // Berlin in winter, UTC+1.
      {"Europe/Berlin", utc(2025, 3, 9, 16, 59), utc(2025, 3, 9, 17), "Sunday 17:59: today"},
      {"Europe/Berlin", utc(2025, 3, 9, 17), utc(2025, 3, 16, 17), "Sunday 18:00 exactly: next Sunday"},
      {"Europe/Berlin", utc(2025, 3, 9, 17, 0, 1), utc(2025, 3, 16, 17), "Sunday 18:00:01"},
      {"Europe/Berlin", utc(2025, 3, 8, 11), utc(2025, 3, 9, 17), "Saturday: the next day"},
      {"Europe/Berlin", utc(2025, 3, 9, 23, 30), utc(2025, 3, 16, 17), "Monday 00:30, still Sunday in UTC"},
      // Clocks go forward at 02:00 on Sunday 30 March 2025: 18:00 that day is at UTC+2.
      {"Europe/Berlin", utc(2025, 3, 23, 17), utc(2025, 3, 30, 16), "the Sunday before: 167 hours on"},
      {"Europe/Berlin", utc(2025, 3, 30, 0, 30), utc(2025, 3, 30, 16), "01:30 before the change"},
      {"Europe/Berlin", utc(2025, 3, 30, 1), utc(2025, 3, 30, 16), "03:00, the first instant after it"},
      {"Europe/Berlin", utc(2025, 3, 30, 16), utc(2025, 4, 6, 16), "18:00 on the day of the change"},
      // Clocks go back at 03:00 on Sunday 26 October 2025: 02:00–02:59 happens twice; 18:00 is at UTC+1.
      {"Europe/Berlin", utc(2025, 10, 26, 0, 30), utc(2025, 10, 26, 17), "the first 02:30"},
      {"Europe/Berlin", utc(2025, 10, 26, 1, 30), utc(2025, 10, 26, 17), "the second 02:30"},
      {"Europe/Berlin", utc(2025, 10, 26, 16, 30), utc(2025, 10, 26, 17), "17:30 on the day of the change"},
      {"Europe/Berlin", utc(2025, 10, 19, 16), utc(2025, 10, 26, 17), "the Sunday before: 169 hours on"},
      // Santiago goes back at midnight starting Sunday 6 April 2025: Saturday 23:00–23:59 happens twice,
      // first at UTC−3, then at UTC−4; 18:00 on Sunday is at UTC−4.
      {"America/Santiago", utc(2025, 4, 6, 2, 30), utc(2025, 4, 6, 22), "the first Saturday 23:30"},
      {"America/Santiago", utc(2025, 4, 6, 3, 30), utc(2025, 4, 6, 22), "the second Saturday 23:30"},
      {"America/Santiago", utc(2025, 4, 6, 21, 59), utc(2025, 4, 6, 22), "Sunday 17:59"},
      {"America/Santiago", utc(2025, 3, 30, 21), utc(2025, 4, 6, 22), "the Sunday before, 18:00 at UTC−3"},
      // Santiago goes forward at midnight starting Sunday 7 September 2025: that Sunday begins at 01:00,
      // UTC−3.
      {"America/Santiago", utc(2025, 9, 7, 3, 59), utc(2025, 9, 7, 21), "Saturday 23:59 at UTC−4"},
      {"America/Santiago", utc(2025, 9, 7, 4), utc(2025, 9, 7, 21), "Sunday 01:00, the first instant"},
      {"America/Santiago", utc(2025, 9, 7, 21), utc(2025, 9, 14, 21), "18:00 on the day of the change"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WeeklyRecapNotice::nextFireInstant(c.now, calendar(c.zone)), c.expected) << c.zone << ": " << c.when;
  }
}

// Only an instant that no calendar can place leaves no Sunday to find.
TEST(WeeklyRecapNotice, AnUnplaceableNowGivesTheDistantPast) {
  EXPECT_EQ(WeeklyRecapNotice::nextFireInstant(Instant{1e300}, calendar("UTC")), Instant::distantPast());
}

Decision logged(const char* id, Instant occurredAt, std::int64_t diffCents, bool deleted = false) {
  return Decision::restoring({.id = id,
                              .occurredAt = occurredAt,
                              .dayKey = PeriodKeys::dayKey(occurredAt, calendar("UTC")),
                              .weekKey = PeriodKeys::weekKey(occurredAt, calendar("UTC")),
                              .monthKey = PeriodKeys::monthKey(occurredAt, calendar("UTC")),
                              .baselineCents = Money{diffCents},
                              .actualCents = Money::zero,
                              .diffCents = Money{diffCents},
                              .deletedAt = deleted ? std::optional(occurredAt) : std::nullopt});
}

// The window is seven days of elapsed time up to the fire instant: its first instant counts, the fire
// instant itself does not.
TEST(WeeklyRecapNotice, RecapsTheSevenDaysBeforeTheFireInstant) {
  const Instant fireAt = utc(2025, 3, 30, 16);
  const Instant windowStart{fireAt.secondsSinceReferenceDate - 604'800};
  struct Case {
    const char* name;
    std::vector<Decision> decisions;
    std::optional<WeeklyRecapNotice::Recap> expected;
  };
  const Case cases[] = {
      {"the window's first instant counts, the fire instant does not",
       {logged("first", windowStart, 500), logged("at-fire", fireAt, 40), logged("before", windowStart + -0.5, 7),
        logged("last", fireAt + -0.001, 300)},
       WeeklyRecapNotice::Recap{.kept = Money{800}, .count = 2}},
      {"deleted Diffs are left out",
       {logged("kept", utc(2025, 3, 25), 250), logged("deleted", utc(2025, 3, 26), 999, true)},
       WeeklyRecapNotice::Recap{.kept = Money{250}, .count = 1}},
      {"a week whose only Diffs are deleted", {logged("deleted", utc(2025, 3, 26), 999, true)}, std::nullopt},
      {"no Diffs at all", {}, std::nullopt},
      // Only a stored record can hold a difference of zero or less.
      {"Diffs that kept nothing",
       {logged("zero", utc(2025, 3, 26), 0), logged("negative", utc(2025, 3, 27), -5)},
       std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(WeeklyRecapNotice::recap(c.decisions, fireAt), c.expected) << c.name;
}

}  // namespace
}  // namespace sparefold
