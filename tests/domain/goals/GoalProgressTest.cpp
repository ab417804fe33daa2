/*
 * Checks the arithmetic that turns a goal's allocations into a percentage, a remaining amount, a
 * credited sum and a list of recent decisions. The first two tests run tables of plain integers,
 * wrapped in Money at the call. The other two build Allocation and Decision lists with the helpers
 * below, where an allocation points to its decision only by id. The tests share no changing state,
 * so each can run alone.
 */
#include "sparefold/goals/GoalProgress.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/CalendarTestSupport.h"

namespace sparefold {
namespace {

using testing::calendar;
using testing::utc;

constexpr std::int64_t largest = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t smallest = std::numeric_limits<std::int64_t>::min();

Allocation allocation(const std::string& goalId, std::optional<std::string> decisionId, std::int64_t cents) {
  // The id is joined before decisionId is moved into the fields. Allocations of one decision to
  // one goal get equal ids, such as "a-trip-d1", so the expected sums count repeated ids
  // separately.
  std::string id = "a-" + goalId + "-" + decisionId.value_or("none");
  return Allocation::restoring(
      {.id = std::move(id), .decisionId = std::move(decisionId), .goalId = goalId, .amountCents = Money{cents}});
}

Decision diff(const std::string& id, Instant occurredAt, bool deleted = false) {
  auto decision = Decision::make({.id = id,
                                  .occurredAt = occurredAt,
                                  .calendar = calendar("UTC"),
                                  .baselineCents = Money{500},
                                  .actualCents = Money::zero,
                                  .deletedAt = deleted ? std::optional(occurredAt + 60) : std::nullopt});
  // A refusal here means wrong test data, so it ends the test and names the id instead of reading
  // a result that holds no Decision.
  if (!decision) throw std::invalid_argument("refused decision " + id);
  return *decision;
}

std::vector<std::string> ids(const std::vector<Decision>& decisions) {
  std::vector<std::string> result;
  result.reserve(decisions.size());
  for (const Decision& decision : decisions) result.push_back(decision.id());
  return result;
}

TEST(GoalProgress, PercentCompleteRoundsDownAndShowsAHundredOnlyWhenReached) {
  struct Case {
    std::int64_t allocated;
    std::int64_t target;
    std::int64_t percent;
  };
  // The result is allocated times 100 over target, rounded down and capped at 100: 2999 of 3000 is
  // 99.97 and stays 99. A target or credit of zero or less gives 0. In the last row the division
  // by 100 drops a remainder before the multiplication, so the amount lies just under 37 percent
  // and gives 36.
  const Case cases[] = {
      {1, 3, 33},
      {2999, 3000, 99},
      {3000, 3000, 100},
      {5000, 3000, 100},
      {100, 0, 0},
      {100, -5, 0},
      {0, 3000, 0},
      {-500, 3000, 0},
      // The product with 100 needs more than 64 bits here.
      {largest - 1, largest, 99},
      {largest / 2, largest, 49},
      {largest / 100 * 37, largest, 36},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GoalProgress::percentComplete(Money{c.allocated}, Money{c.target}), c.percent)
        << c.allocated << " of " << c.target;
  }
}

TEST(GoalProgress, RemainingIsNeverNegative) {
  struct Case {
    std::int64_t allocated;
    std::int64_t target;
    std::int64_t remaining;
  };
  // The result stays between zero and the target: a credit of -500 leaves 1000 to go, not 1500.
  // With a credit of -1 and the largest target, the plain difference would overflow.
  const Case cases[] = {
      {400, 1000, 600},
      {-500, 1000, 1000},
      {0, 1000, 1000},
      {1500, 1000, 0},
      {1000, 1000, 0},
      {-5, -1000, 0},
      // The difference leaves the 64-bit range and clamps, still below zero.
      {1, smallest, 0},
      {-1, largest, largest},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GoalProgress::remainingCents(Money{c.allocated}, Money{c.target}), Money{c.remaining})
        << c.allocated << " of " << c.target;
  }
}

TEST(GoalProgress, CreditedCountsOnlyPositiveAllocationsOfThatDecisionToThatGoal) {
  const std::vector<Allocation> allocations{
      allocation("trip", "d1", 300),  allocation("trip", "d1", 200),        allocation("bike", "d1", 7000),
      allocation("trip", "d2", 900),  allocation("trip", std::nullopt, 50), allocation("trip", "d1", 0),
      allocation("trip", "d1", -150),
  };
  // Only the 300 and the 200 count. The zero, the -150, the credit from "d2" and the untied 50 are
  // left out.
  EXPECT_EQ(GoalProgress::creditedCents("trip", "d1", allocations), Money{500});
  EXPECT_EQ(GoalProgress::creditedCents("bike", "d1", allocations), Money{7000});
  EXPECT_EQ(GoalProgress::creditedCents("bike", "d2", allocations), Money::zero);
  EXPECT_EQ(GoalProgress::creditedCents("trip", "", allocations), Money::zero) << "an untied credit is no decision's";

  // Two credits of the largest amount would wrap to a negative sum, so the total has to stop at
  // the largest value.
  const std::vector<Allocation> huge{allocation("trip", "d1", largest), allocation("trip", "d1", largest)};
  EXPECT_EQ(GoalProgress::creditedCents("trip", "d1", huge), Money{largest});
}

TEST(GoalProgress, RecentDecisionsAreTheLatestSurvivingOnesCreditedToTheGoal) {
  const Instant monday = utc(2025, 3, 10, 9);
  // "a", "b" and "c" share one instant and are listed out of id order, so the tie rule decides
  // their places: the higher id comes first.
  const std::vector<Decision> decisions{
      diff("old", monday),
      diff("b", monday + 3600),
      diff("gone", monday + 7200, true),
      diff("a", monday + 3600),
      diff("c", monday + 3600),
      diff("other goal", monday + 9000),
      diff("uncredited", monday + 9000),
      diff("latest", monday + 8000),
  };
  // "b" is credited twice but may appear once only. "gone" is credited too, so nothing but its
  // deletion keeps it out.
  const std::vector<Allocation> allocations{
      allocation("trip", "old", 100),  allocation("trip", "a", 100),          allocation("trip", "b", 100),
      allocation("trip", "b", 50),     allocation("trip", "c", 100),          allocation("trip", "gone", 100),
      allocation("trip", "latest", 1), allocation("bike", "other goal", 100), allocation("trip", std::nullopt, 9),
  };
  struct Case {
    std::int64_t limit;
    std::vector<std::string> ids;
  };
  // Five decisions qualify, so limits of 5 and 10 give the same list. Zero and negative limits
  // give an empty one.
  const Case cases[] = {
      {10, {"latest", "c", "b", "a", "old"}},
      {5, {"latest", "c", "b", "a", "old"}},
      {3, {"latest", "c", "b"}},
      {1, {"latest"}},
      {0, {}},
      {-4, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ids(GoalProgress::recentDecisions(
                  {.goalId = "trip", .decisions = decisions, .allocations = allocations, .limit = c.limit})),
              c.ids)
        << "limit " << c.limit;
  }
}

}  // namespace
}  // namespace sparefold
