#include "sparefold/history/YearInReview.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/support/CalendarTestSupport.h"

namespace sparefold {
namespace {

using testing::calendar;
using testing::utc;

Decision logged(const char* id, Instant occurredAt, std::int64_t diffCents, const UserCalendar& in = calendar("UTC"),
                bool deleted = false) {
  return *Decision::make({.id = id,
                          .occurredAt = occurredAt,
                          .calendar = in,
                          .baselineCents = Money{diffCents},
                          .actualCents = Money::zero,
                          .deletedAt = deleted ? std::optional(occurredAt) : std::nullopt});
}

Goal goal(GoalStatus status, std::int64_t targetCents, std::int64_t allocatedCents) {
  return Goal::restoring({.id = "g",
                          .name = "Bike",
                          .targetCents = Money{targetCents},
                          .allocatedCents = Money{allocatedCents},
                          .status = status});
}

std::optional<std::string> biggestId(const YearInReview::Summary& summary) {
  if (!summary.biggest) return std::nullopt;
  return summary.biggest->id();
}

// West of UTC the last evening of the year is already 1 January in UTC; east of it the first morning
// is still 31 December. The stored month key, made in the user's zone, decides.
TEST(YearInReview, ADiffBelongsToTheYearItWasLoggedInLocally) {
  struct Case {
    const char* zone;
    absl::CivilSecond loggedAt;
    std::int64_t year;
  };
  const Case cases[] = {
      {"Pacific/Honolulu", absl::CivilSecond(2025, 12, 31, 23, 30, 0), 2025},  // 09:30 UTC on 1 January
      {"Pacific/Kiritimati", absl::CivilSecond(2026, 1, 1, 0, 30, 0), 2026},   // 10:30 UTC on 31 December
  };
  for (const Case& c : cases) {
    const UserCalendar in = calendar(c.zone);
    const std::vector<Decision> decisions{logged("late", *in.instant(c.loggedAt), 700, in)};
    for (std::int64_t year : {c.year - 1, c.year, c.year + 1}) {
      YearInReview::Summary summary = YearInReview::summary(year, decisions, {});
      EXPECT_EQ(summary.diffCount, year == c.year ? 1 : 0) << c.zone << " in " << year;
      EXPECT_EQ(summary.keptCents, Money{year == c.year ? 700 : 0}) << c.zone << " in " << year;
    }
  }
}

// The biggest Diff is the largest; of equal ones the earliest logged, whatever the ledger's order; of
// Diffs equal in both, the first in the ledger. Deleted Diffs never count, not even as the biggest.
TEST(YearInReview, SumsTheYearAndPicksTheBiggestDiff) {
  const Instant twinInstant = utc(2025, 2, 10, 12);
  const std::vector<Decision> decisions{
      logged("march", utc(2025, 3, 1), 300),
      logged("tie-august", utc(2025, 8, 1), 900),
      logged("tie-february", twinInstant, 900),
      logged("tie-february-twin", twinInstant, 900),
      logged("deleted-huge", utc(2025, 5, 1), 5000, calendar("UTC"), true),
      logged("last-year", utc(2024, 12, 31, 23), 7000),
      logged("next-year", utc(2026, 1, 1, 1), 20),
  };
  struct Case {
    std::int64_t year;
    std::int64_t keptCents;
    std::int64_t diffCount;
    std::optional<std::string> biggest;
  };
  const Case cases[] = {
      {2025, 3000, 4, "tie-february"},
      {2024, 7000, 1, "last-year"},
      {2026, 20, 1, "next-year"},
      {2023, 0, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    YearInReview::Summary summary = YearInReview::summary(c.year, decisions, {});
    EXPECT_EQ(summary.year, c.year);
    EXPECT_EQ(summary.keptCents, Money{c.keptCents}) << c.year;
    EXPECT_EQ(summary.diffCount, c.diffCount) << c.year;
    EXPECT_EQ(biggestId(summary), c.biggest) << c.year;
  }
}

TEST(YearInReview, ReachedGoals) {
  struct Case {
    GoalStatus status;
    std::int64_t targetCents;
    std::int64_t allocatedCents;
    bool reached;
  };
  const Case cases[] = {
      {GoalStatus::active, 50000, 50000, true},    {GoalStatus::active, 50000, 49999, false},
      {GoalStatus::active, 50000, 80000, true},    {GoalStatus::achieved, 50000, 0, true},
      {GoalStatus::archived, 50000, 50000, false}, {GoalStatus::archived, 50000, 90000, false},
  };
  std::vector<Goal> goals;
  for (const Case& c : cases) {
    goals.push_back(goal(c.status, c.targetCents, c.allocatedCents));
    EXPECT_EQ(YearInReview::isReached(goals.back()), c.reached)
        << caseName(c.status) << " " << c.allocatedCents << " of " << c.targetCents;
  }
  // Goals carry no date of reaching: every year, the one before and the one after alike, counts them all.
  const std::vector<Decision> decisions{logged("kept", utc(2025, 6, 1), 100)};
  for (std::int64_t year : {2024, 2025, 2026}) {
    EXPECT_EQ(YearInReview::summary(year, decisions, goals).goalsReached, 3) << year;
  }
}

TEST(YearInReview, CardYearFollowsTheUsersMonth) {
  struct Case {
    Instant at;
    const char* zone;
    std::optional<std::int64_t> year;
  };
  const Case cases[] = {
      {utc(2025, 12, 15, 12), "UTC", 2025},
      {utc(2026, 1, 10, 12), "UTC", 2025},
      {utc(2026, 2, 1, 12), "UTC", std::nullopt},
      {utc(2025, 11, 30, 12), "UTC", std::nullopt},
      // 23:30 on 30 November in Honolulu, already December in UTC: no card yet.
      {utc(2025, 12, 1, 9, 30), "Pacific/Honolulu", std::nullopt},
      // 00:30 on 1 February in Kiritimati, still January in UTC: the card is gone.
      {utc(2026, 1, 31, 10, 30), "Pacific/Kiritimati", std::nullopt},
      {utc(2026, 1, 31, 10, 30), "UTC", 2025},
      // An instant no calendar can place has no month to read.
      {Instant{1e300}, "UTC", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(YearInReview::cardYear(c.at, calendar(c.zone)), c.year)
        << c.zone << " " << ::testing::PrintToString(c.at);
  }
}

}  // namespace
}  // namespace sparefold
