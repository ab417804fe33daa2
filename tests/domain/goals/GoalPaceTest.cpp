/*
 * Checks how past weeks are turned into two predictions: when a goal will be reached and how much
 * a year of saving adds up to. Both take the complete weeks of the user's calendar from
 * completeWeekStarts, total the money in each, and work from doubledMedian of those totals; with
 * fewer than four complete weeks there is no prediction. The tests share one timeline of Monday
 * weeks in Berlin that starts in March 2025, and helpers place money at noon on the Tuesday of a
 * numbered week. The support functions are tested first, then the two predictions, then the JSON
 * form.
 */
#include "sparefold/goals/GoalPace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "sparefold/calendar/PeriodKeys.h"
#include "sparefold/goals/PaceProjection.h"
#include "sparefold/goals/PaceProjectionSupport.h"
#include "sparefold/json/Parser.h"
#include "sparefold/json/Writer.h"
#include "tests/support/CalendarTestSupport.h"
#include "tests/support/Draws.h"

namespace sparefold {

// Lets googletest print a forecast readably when a comparison fails. It has to stay outside the
// unnamed namespace below, because googletest finds it by argument-dependent lookup, which does
// not search there.
inline void PrintTo(const GoalPace::Forecast& forecast, std::ostream* out) {
  *out << forecast.value << " " << caseName(forecast.unit);
}

namespace {

using testing::calendar;
using testing::day;
using testing::utc;

constexpr std::int64_t largest = std::numeric_limits<std::int64_t>::max();

// Monday weeks in Berlin; tracking starts on Wednesday 5 March 2025, so the first complete weeks start
// on 3, 10, 17 and 24 March.
const UserCalendar& berlinMondays() {
  // Built on first use and then shared, so it does not depend on the order in which globals are
  // initialised.
  static const UserCalendar berlin = calendar("Europe/Berlin", Weekday::monday);
  return berlin;
}
const Instant trackingStart = utc(2025, 3, 5, 9);
// Monday 31 March, the 26th day after tracking started: four weeks are complete.
const Instant fourWeeksLater = utc(2025, 3, 31, 8);

// Noon on Tuesday of the `week`-th complete week (0 for the week tracking started in).
Instant tuesdayOfWeek(std::int64_t week) {
  // Week 0 gives 4 March, one day after its Monday, and week 3 gives 1 + 21 = 22 days after 3
  // March, which is 25 March. Noon on a Tuesday lies well inside both a Monday and a Sunday week,
  // so the placement does not hang on a week boundary.
  return PeriodKeys::middayInstant(PeriodKeys::addingDays(1 + 7 * week, day("2025-03-03")), berlinMondays());
}

// The position in the list is the week number, so a quiet week in the middle needs an explicit 0
// to keep the later amounts in their weeks.
std::vector<GoalPaceAllocation> weeklyAllocations(const std::vector<std::int64_t>& weeklyCents) {
  std::vector<GoalPaceAllocation> allocations;
  for (std::size_t week = 0; week < weeklyCents.size(); ++week) {
    allocations.push_back(
        {.amountCents = Money{weeklyCents[week]}, .occurredAt = tuesdayOfWeek(static_cast<std::int64_t>(week))});
  }
  return allocations;
}

// Goes through restoring because the tables hold goals in unusual stored states, with negative
// credit or credit beyond the target.
Goal goal(std::int64_t targetCents, std::int64_t allocatedCents) {
  return Goal::restoring(
      {.id = "g", .name = "Trip", .targetCents = Money{targetCents}, .allocatedCents = Money{allocatedCents}});
}

// With nothing spent, the money kept equals the baseline, so cents is the amount the decision adds
// to its week. The calendar is passed in because it settles which kind of week the decision is
// counted under. For a deleted decision it only matters that a deletion time is set; the moment
// itself is arbitrary.
Decision diff(const std::string& id, Instant occurredAt, std::int64_t cents, const UserCalendar& inCalendar,
              bool deleted = false) {
  auto decision = Decision::make({.id = id,
                                  .occurredAt = occurredAt,
                                  .calendar = inCalendar,
                                  .baselineCents = Money{cents},
                                  .actualCents = Money::zero,
                                  .deletedAt = deleted ? std::optional(occurredAt) : std::nullopt});
  if (!decision) throw std::invalid_argument("refused decision " + id);
  return *decision;
}

std::vector<std::string> texts(const std::vector<DayKey>& days) {
  std::vector<std::string> result;
  result.reserve(days.size());
  for (const DayKey& each : days) result.push_back(each.value());
  return result;
}

// The list runs from the week that holds the start of tracking to the last week that has ended by
// now. It is empty-handed, with no value at all, when fewer than four weeks are complete. Tracking
// from Wednesday 18 December 2024 to Monday 20 January 2025 gives five weeks, the first beginning
// on 16 December. The week still running on 20 January is left out.
TEST(PaceProjectionSupport, ListsTheCompleteWeeksOfTheUsersCalendar) {
  struct Case {
    const char* label;
    Instant since;
    Instant now;
    UserCalendar calendar;
    std::optional<std::vector<std::string>> starts;
  };
  const UserCalendar berlinSundays = calendar("Europe/Berlin", Weekday::sunday);
  const std::vector<std::string> fromThirdMarch{"2025-03-03", "2025-03-10", "2025-03-17", "2025-03-24"};
  const Case cases[] = {
      {"the partial first week counts in full on the 26th day", trackingStart, fourWeeksLater, berlinMondays(),
       fromThirdMarch},
      {"the last minute before that Monday, in Berlin", trackingStart, utc(2025, 3, 30, 21, 59), berlinMondays(),
       std::nullopt},
      {"the first minute of that Monday, in Berlin (summer time began the day before)", trackingStart,
       utc(2025, 3, 30, 22, 0), berlinMondays(), fromThirdMarch},
      {"a day into the fifth week", trackingStart, utc(2025, 4, 1, 12), berlinMondays(), fromThirdMarch},
      {"Sunday weeks start earlier", trackingStart, fourWeeksLater, berlinSundays,
       std::vector<std::string>{"2025-03-02", "2025-03-09", "2025-03-16", "2025-03-23"}},
      {"Sunday weeks, the Saturday before", trackingStart, utc(2025, 3, 29, 12), berlinSundays, std::nullopt},
      {"across the year end", utc(2024, 12, 18, 12), utc(2025, 1, 20, 12), berlinMondays(),
       std::vector<std::string>{"2024-12-16", "2024-12-23", "2024-12-30", "2025-01-06", "2025-01-13"}},
      {"tracking started this week", fourWeeksLater, fourWeeksLater + 3600, berlinMondays(), std::nullopt},
      {"tracking starts later than now", fourWeeksLater, trackingStart, berlinMondays(), std::nullopt},
  };
  for (const Case& c : cases) {
    auto starts = PaceProjectionSupport::completeWeekStarts(c.since, c.now, c.calendar);
    // Both sides must agree on having a value before either is dereferenced, so a mismatch ends
    // the test here.
    ASSERT_EQ(starts.has_value(), c.starts.has_value()) << c.label;
    if (starts) {
      EXPECT_EQ(texts(*starts), *c.starts) << c.label;
    }
  }
}

// The median is returned doubled so that an even count needs no half cents: {700, 0, 500, 0} sorts
// to 0, 0, 500, 700, and the result is 0 + 500. An odd count gives twice the middle value. Results
// that leave the 64-bit range stop at its nearest end, as with twice the largest amount, and an
// empty list gives 0.
TEST(PaceProjectionSupport, DoubledMedianOfOddAndEvenCounts) {
  struct Case {
    std::vector<std::int64_t> values;
    std::int64_t doubled;
  };
  const Case cases[] = {
      {{5}, 10},
      {{3, 1, 2}, 4},
      {{700, 0, 500, 0}, 500},
      {{0, 0, 0, 300}, 0},
      {{7, 1}, 8},
      {{-5, -1, -3}, -6},
      {{-600, 500, -600, 500}, -100},
      {{largest, largest, 1}, largest},
      {{largest, largest - 1}, largest},
      {{std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::min()},
       std::numeric_limits<std::int64_t>::min()},
      {{}, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PaceProjectionSupport::doubledMedian(c.values), c.doubled) << ::testing::PrintToString(c.values);
  }
}

// The median by selection against the plain definition: sort, then the middle value (odd count) or the
// two middle values (even count).
TEST(PaceProjectionSupport, DoubledMedianAgreesWithSortingOnRandomWeeks) {
  testing::Draws draws(17);
  for (int round = 0; round < 2000; ++round) {
    std::vector<std::int64_t> weeks(static_cast<std::size_t>(draws.between(1, 120)));
    // The small spread produces many equal totals, the case in which a selection around the middle
    // most easily picks a wrong neighbour. The largest one stays far below the 64-bit limit, so
    // the plain arithmetic used for the expected value cannot overflow.
    const std::int64_t spread = draws.pick(std::array<std::int64_t, 3>{3, 5000, 1'000'000'000});
    for (std::int64_t& total : weeks) total = draws.percent(20) ? 0 : draws.between(-spread / 4, spread);
    std::vector<std::int64_t> sorted = weeks;
    std::ranges::sort(sorted);
    const std::size_t middle = sorted.size() / 2;
    // For an even count, middle is the upper of the two central positions, so the lower one is at
    // middle − 1.
    const std::int64_t expected = sorted.size() % 2 == 1 ? 2 * sorted[middle] : sorted[middle - 1] + sorted[middle];
    ASSERT_EQ(PaceProjectionSupport::doubledMedian(weeks), expected) << ::testing::PrintToString(weeks);
  }
}

// The missing amount is doubled to match the doubled median, and the quotient is rounded up to
// whole weeks. For 701 cents at 100 a week that is 1402 / 200, just over 7, so 8 weeks. Up to 7
// weeks the answer is given in weeks, from 8 in months, and beyond 104 there is none. The month
// rows agree with weeks × 12 / 52 rounded up: 9 weeks give 2.08, hence 3 months.
TEST(GoalPace, ForecastsFromTheMedianWeekOfTheGoal) {
  struct Case {
    const char* label;
    std::int64_t target;
    std::int64_t allocated;
    std::vector<std::int64_t> weeklyCents;
    std::optional<GoalPace::Forecast> forecast;
  };
  using enum GoalPace::Unit;
  // A median of zero or less has to end in no forecast, since it cannot serve as a divisor: {0, 0,
  // 0, 300} has a doubled median of 0. Negative weeks are otherwise ordinary input: −200, 300,
  // 500, 500 gives 800, and 2000 / 800 rounds up to 3 weeks.
  const Case cases[] = {
      {"two quiet weeks: doubled median 500, ⌈2500 / 500⌉", 1250, 0, {0, 0, 500, 700}, {{5, weeks}}},
      {"weeks without allocations count as zero", 1250, 0, {500, 700}, {{5, weeks}}},
      {"an odd count of weeks takes the middle one", 1000, 0, {100, 900, 500, 0, 200}, {{5, weeks}}},
      {"7 weeks", 700, 0, {100, 100, 100, 100}, {{7, weeks}}},
      {"8 weeks are 2 months", 800, 0, {100, 100, 100, 100}, {{2, months}}},
      {"a cent more than 7 weeks rounds up to 8", 701, 0, {100, 100, 100, 100}, {{2, months}}},
      {"104 weeks are 24 months", 10400, 0, {100, 100, 100, 100}, {{24, months}}},
      {"105 weeks are too far", 10500, 0, {100, 100, 100, 100}, std::nullopt},
      {"what is already credited counts", 1250, 650, {100, 100, 100, 100}, {{6, weeks}}},
      {"a negative credit stored on the goal adds to what is missing", 400, -300, {100, 100, 100, 100}, {{7, weeks}}},
      {"a goal already reached", 1000, 1000, {100, 100, 100, 100}, std::nullopt},
      {"a goal beyond its target", 1000, 1500, {100, 100, 100, 100}, std::nullopt},
      {"a zero pace", 1000, 0, {0, 0, 0, 300}, std::nullopt},
      {"negative allocations count and make the pace negative", 1000, 0, {-600, 500, -600, 500}, std::nullopt},
      {"negative allocations lower the pace", 1000, 0, {-200, 500, 500, 300}, {{3, weeks}}},
      // 2 × (2^63 − 1) over a doubled median of 2^61 − 2 is just over 8 weeks: 9 weeks, 3 months.
      {"a target near the largest amount",
       largest,
       0,
       {largest / 8, largest / 8, largest / 8, largest / 8},
       {{3, months}}},
      // 2 × (2^64 − 2) over 2^61 − 2 is just over 16 weeks: 17 weeks, 4 months.
      {"a stored goal whose amounts lie further apart than 64 bits hold",
       largest,
       -largest,
       {largest / 8, largest / 8, largest / 8, largest / 8},
       {{4, months}}},
  };
  for (const Case& c : cases) {
    const Goal saving = goal(c.target, c.allocated);
    const auto allocations = weeklyAllocations(c.weeklyCents);
    // The current time is set to the Tuesday after the last listed week, but no earlier than week
    // 4, so at least four weeks are complete. That is how the row {500, 700} gets two further
    // weeks of zero and the same result as the row that spells them out.
    auto forecast = GoalPace::timeToTarget(
        {.goal = saving,
         .allocations = allocations,
         .trackingStartedAt = trackingStart,
         .now = tuesdayOfWeek(static_cast<std::int64_t>(std::max<std::size_t>(c.weeklyCents.size(), 4))),
         .calendar = berlinMondays()});
    EXPECT_EQ(forecast, c.forecast) << c.label;
  }
}

TEST(GoalPace, CountsOnlyTheCompleteWeeksSinceTrackingStarted) {
  const Goal saving = goal(1000, 0);
  struct Case {
    const char* label;
    Instant now;
    std::vector<GoalPaceAllocation> allocations;
    std::optional<GoalPace::Forecast> forecast;
  };
  // This is 4 March, the day before tracking started, though still inside the first complete week.
  const Instant tuesday = tuesdayOfWeek(0);
  // The row for the full first week totals 500, 500, 500, 0. The doubled median is 1000, and 2000
  // / 1000 gives 2 weeks. In the last row the 5000 lies on 25 February, a week too early, which
  // leaves 0, 500, 500, 0 and 2000 / 500 = 4 weeks. Had it been added to the first week, the
  // answer would be 2.
  const Case cases[] = {
      {"no forecast on the 25th day", utc(2025, 3, 30, 12), weeklyAllocations({100, 100, 100, 100}), std::nullopt},
      {"a forecast on the 26th",
       fourWeeksLater,
       weeklyAllocations({100, 100, 100, 100}),
       {{3, GoalPace::Unit::months}}},
      {"the current week never counts", fourWeeksLater, weeklyAllocations({0, 0, 0, 300, 5000, 5000, 5000}),
       std::nullopt},
      // Monday 3 March, before tracking started on Wednesday, is part of the first complete week.
      {"the first week counts in full",
       fourWeeksLater,
       {{Money{250}, tuesday + -secondsPerDay},
        {Money{250}, tuesday + secondsPerDay},
        {Money{500}, tuesdayOfWeek(1)},
        {Money{500}, tuesdayOfWeek(2)}},
       {{2, GoalPace::Unit::weeks}}},
      {"allocations before the first week count nowhere",
       fourWeeksLater,
       {{Money{5000}, tuesday + -7 * secondsPerDay}, {Money{500}, tuesdayOfWeek(1)}, {Money{500}, tuesdayOfWeek(2)}},
       {{4, GoalPace::Unit::weeks}}},
  };
  for (const Case& c : cases) {
    auto forecast = GoalPace::timeToTarget({.goal = saving,
                                            .allocations = c.allocations,
                                            .trackingStartedAt = trackingStart,
                                            .now = c.now,
                                            .calendar = berlinMondays()});
    EXPECT_EQ(forecast, c.forecast) << c.label;
  }
}

// A year is 52 median weeks, which is 26 times the doubled median and so needs no division. In the
// first row the third week holds two decisions, 150 + 250, and the sorted totals 100, 200, 300,
// 400 give 500 × 26 = 13000. A median of zero gives no projection, not an amount of zero.
TEST(PaceProjection, ProjectsFiftyTwoMedianWeeksOfSurvivingDiffs) {
  const UserCalendar& berlin = berlinMondays();
  struct Case {
    const char* label;
    std::vector<Decision> decisions;
    std::optional<Money> annual;
  };
  // Decisions are matched to weeks by a key that includes the first weekday. In the row with two
  // decisions logged under Sunday weeks, those two drop out, leaving 0, 0, 200, 300 and a doubled
  // median of 200. In the deleted row, counting the 90000 would lift the doubled median from 500
  // to 700.
  const Case cases[] = {
      {"totals 300, 100, 400, 200: 26 × 500",
       {diff("1", tuesdayOfWeek(0), 300, berlin), diff("2", tuesdayOfWeek(1), 100, berlin),
        diff("3", tuesdayOfWeek(2), 150, berlin), diff("4", tuesdayOfWeek(2), 250, berlin),
        diff("5", tuesdayOfWeek(3), 200, berlin)},
       Money{13000}},
      {"a deleted Diff never counts",
       {diff("1", tuesdayOfWeek(0), 300, berlin), diff("2", tuesdayOfWeek(1), 100, berlin),
        diff("3", tuesdayOfWeek(2), 400, berlin), diff("gone", tuesdayOfWeek(1), 90000, berlin, true),
        diff("5", tuesdayOfWeek(3), 200, berlin)},
       Money{13000}},
      {"a week without Diffs counts as zero",
       {diff("1", tuesdayOfWeek(0), 300, berlin), diff("3", tuesdayOfWeek(2), 400, berlin),
        diff("5", tuesdayOfWeek(3), 200, berlin)},
       Money{26 * 500}},
      {"the current week never counts",
       {diff("1", tuesdayOfWeek(0), 300, berlin), diff("now", tuesdayOfWeek(4), 90000, berlin)},
       std::nullopt},
      {"Diffs logged under Sunday weeks count in no Monday week",
       {diff("1", tuesdayOfWeek(0), 300, berlin), diff("2", tuesdayOfWeek(1), 100, calendar("Europe/Berlin")),
        diff("3", tuesdayOfWeek(2), 400, calendar("Europe/Berlin")), diff("5", tuesdayOfWeek(3), 200, berlin)},
       Money{26 * 200}},
      {"a projection that leaves the 64-bit range clamps",
       {diff("1", tuesdayOfWeek(0), largest / 2, berlin), diff("2", tuesdayOfWeek(1), largest / 2, berlin),
        diff("3", tuesdayOfWeek(2), largest / 2, berlin), diff("4", tuesdayOfWeek(3), largest / 2, berlin)},
       Money{largest}},
      {"no Diffs", {}, std::nullopt},
  };
  for (const Case& c : cases) {
    auto annual = PaceProjection::annualCents(
        {.decisions = c.decisions, .trackingStartedAt = trackingStart, .now = tuesdayOfWeek(4), .calendar = berlin});
    EXPECT_EQ(annual, c.annual) << c.label;
  }
}

// The two calls differ only in the current time, so the missing fourth week alone explains the
// empty first result. All four decisions share one id and are still counted one by one: four weeks
// of 100 give a doubled median of 200.
TEST(PaceProjection, NeedsFourCompleteWeeks) {
  std::vector<Decision> decisions;
  for (std::int64_t week = 0; week < 4; ++week)
    decisions.push_back(diff("d", tuesdayOfWeek(week), 100, berlinMondays()));
  const PaceProjection::Inputs tooEarly{.decisions = decisions,
                                        .trackingStartedAt = trackingStart,
                                        .now = utc(2025, 3, 30, 12),
                                        .calendar = berlinMondays()};
  EXPECT_EQ(PaceProjection::annualCents(tooEarly), std::nullopt);
  PaceProjection::Inputs onTime = tooEarly;
  onTime.now = fourWeeksLater;
  EXPECT_EQ(PaceProjection::annualCents(onTime), Money{26 * 200});
}

// The unit is written by name, and keys are read in any order. An instant is written as its plain
// number of seconds, with a decimal point even when it is whole, and a negative amount comes back
// unchanged.
TEST(GoalPaceJson, WritesAndReadsForecastsAndAllocations) {
  const GoalPace::Forecast forecast{.value = 3, .unit = GoalPace::Unit::months};
  EXPECT_EQ(json::encode(forecast), R"({"value":3,"unit":"months"})");
  EXPECT_EQ(json::decode<GoalPace::Forecast>(R"({"unit":"weeks","value":7})"),
            (GoalPace::Forecast{.value = 7, .unit = GoalPace::Unit::weeks}));

  const GoalPaceAllocation allocation{.amountCents = Money{-250}, .occurredAt = Instant{7.5e8}};
  auto text = json::encode(allocation);
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(*text, R"({"amountCents":{"cents":-250},"occurredAt":750000000.0})");
  EXPECT_EQ(json::decode<GoalPaceAllocation>(*text), allocation);
}

TEST(GoalPaceJson, RefusesIncompleteOrUnknownValues) {
  struct Case {
    const char* text;
    const char* message;
  };
  // Both keys are required and units are limited to the known names. A fractional count is
  // refused, not rounded.
  const Case cases[] = {
      {R"({"value":3})", "Missing key \"unit\""},
      {R"({"value":3,"unit":"days"})", "unit: Unknown GoalPace.Unit value: \"days\""},
      {R"({"value":3.5,"unit":"weeks"})", "value: Number 3.5 is not a signed 64-bit integer"},
  };
  for (const Case& c : cases) {
    auto forecast = json::decode<GoalPace::Forecast>(c.text);
    ASSERT_FALSE(forecast.has_value()) << c.text;
    EXPECT_EQ(forecast.error().message(), c.message) << c.text;
  }
  // An allocation without its time is refused too, since it could not be placed in any week.
  EXPECT_FALSE(json::decode<GoalPaceAllocation>(R"({"amountCents":{"cents":1}})").has_value());
}

}  // namespace
}  // namespace sparefold
