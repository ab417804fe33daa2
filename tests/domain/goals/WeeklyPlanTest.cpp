/*
 * Checks a savings plan of 52 weekly amounts that climb or fall by one step a week. The first
 * tests take the arithmetic alone: a week's amount, the running sum, and the clamping outside
 * weeks 1 to 52 or the 64-bit range. Later ones add a calendar, which turns an instant into a week
 * number that progress uses to compare savings with the running sum. The last ones pin the JSON
 * text and its error messages.
 */
#include "sparefold/goals/WeeklyPlan.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "sparefold/json/Parser.h"
#include "sparefold/json/Writer.h"
#include "tests/support/CalendarTestSupport.h"

namespace sparefold {
namespace {

using testing::calendar;
using testing::utc;

constexpr std::int64_t largest = std::numeric_limits<std::int64_t>::max();

WeeklyPlan plan(std::int64_t step, WeeklyPlan::Order order, Instant startedAt = utc(2025, 3, 2, 12)) {
  return WeeklyPlan{.stepCents = Money{step}, .order = order, .startedAt = startedAt};
}

TEST(WeeklyPlan, AsksTheLadderAmountsOfEachOrder) {
  struct Case {
    WeeklyPlan::Order order;
    std::int64_t week;
    std::int64_t amount;
    std::int64_t planned;
  };
  // With a step of 100, startSmall asks 100 × week and startBig 100 × (53 − week). The planned
  // column includes the week itself: startBig has 5200 + 5100 + 5000 = 15300 by week 3. Both
  // orders end at 100 × (52 × 53 / 2) = 137800.
  const Case cases[] = {
      {WeeklyPlan::Order::startSmall, 1, 100, 100},
      {WeeklyPlan::Order::startSmall, 3, 300, 600},
      {WeeklyPlan::Order::startSmall, 52, 5200, 137800},
      {WeeklyPlan::Order::startBig, 1, 5200, 5200},
      {WeeklyPlan::Order::startBig, 3, 5000, 15300},
      {WeeklyPlan::Order::startBig, 52, 100, 137800},
      // Week numbers outside the year count as its first or last week.
      {WeeklyPlan::Order::startSmall, 0, 100, 100},
      {WeeklyPlan::Order::startSmall, -7, 100, 100},
      {WeeklyPlan::Order::startSmall, 60, 5200, 137800},
      {WeeklyPlan::Order::startBig, 0, 5200, 5200},
      {WeeklyPlan::Order::startBig, 60, 100, 137800},
      {WeeklyPlan::Order::startBig, std::numeric_limits<std::int64_t>::min(), 5200, 5200},
  };
  for (const Case& c : cases) {
    const WeeklyPlan weekly = plan(100, c.order);
    EXPECT_EQ(weekly.amount(c.week).cents, c.amount) << id(c.order) << " week " << c.week;
    EXPECT_EQ(weekly.planned(c.week).cents, c.planned) << id(c.order) << " week " << c.week;
  }
}

TEST(WeeklyPlan, PlansWhatTheWeeksAskAndTheWholeYearInTotal) {
  for (WeeklyPlan::Order order : allCases<WeeklyPlan::Order>) {
    const WeeklyPlan weekly = plan(37, order);
    EXPECT_EQ(weekly.totalCents(), Money{37 * 1378}) << id(order);
    EXPECT_EQ(weekly.planned(WeeklyPlan::weeks), weekly.totalCents()) << id(order);
    Money asked = Money::zero;
    for (std::int64_t week = 1; week <= WeeklyPlan::weeks; ++week) {
      // Adding up the amounts separately shows an error in the middle of the year even when the
      // yearly total is right.
      asked = asked + weekly.amount(week);
      ASSERT_EQ(weekly.planned(week), asked) << id(order) << " week " << week;
    }
  }
}

TEST(WeeklyPlan, ClampsAmountsBeyondTheSixtyFourBitRange) {
  // Week 1 asks 52 steps of largest / 50, which is more than largest and so stops there, while
  // week 52 asks a single step and stays exact. Below zero the limit is the minimum: three
  // startSmall weeks plan 1 + 2 + 3 = 6 steps of half the minimum.
  const WeeklyPlan huge = plan(largest / 50, WeeklyPlan::Order::startBig);
  EXPECT_EQ(huge.totalCents().cents, largest);
  EXPECT_EQ(huge.amount(1).cents, largest);
  EXPECT_EQ(huge.amount(52).cents, largest / 50);
  EXPECT_EQ(plan(std::numeric_limits<std::int64_t>::min() / 2, WeeklyPlan::Order::startSmall).planned(3).cents,
            std::numeric_limits<std::int64_t>::min());
}

TEST(WeeklyPlan, CountsCalendarWeeksOfTheUsersCalendar) {
  struct Case {
    const char* label;
    const char* zone;
    Weekday firstWeekday;
    Instant startedAt;
    Instant at;
    std::int64_t week;
  };
  const Instant sundayEvening = utc(2025, 3, 2, 19);  // 20:00 in Berlin
  // Weeks turn at local midnight on the calendar's first weekday, not seven days after the start.
  // Sunday 2 March ends a Monday week, so week 2 comes the next day, and week 52 begins on 16
  // February 2026, 51 weeks after Monday 24 February 2025. In the summer time case only 167 hours
  // pass between 00:30 on one Monday and 00:30 on the next, so dividing elapsed time by seven days
  // would give week 1.
  const Case cases[] = {
      {"the next day starts a new Monday week", "Europe/Berlin", Weekday::monday, sundayEvening, utc(2025, 3, 3, 7), 2},
      {"the next day is the same Sunday week", "Europe/Berlin", Weekday::sunday, sundayEvening, utc(2025, 3, 3, 7), 1},
      {"the last day of a Sunday week", "Europe/Berlin", Weekday::sunday, sundayEvening, utc(2025, 3, 8, 22, 59), 1},
      {"the first minute of the next Sunday week", "Europe/Berlin", Weekday::sunday, sundayEvening, utc(2025, 3, 8, 23),
       2},
      {"Monday already in Berlin, still Sunday in UTC", "Europe/Berlin", Weekday::monday, sundayEvening,
       utc(2025, 3, 2, 23, 30), 2},
      {"the same instant in a UTC calendar", "UTC", Weekday::monday, sundayEvening, utc(2025, 3, 2, 23, 30), 1},
      {"a week holding the change to summer time", "Europe/Berlin", Weekday::monday, utc(2025, 3, 23, 23, 30),
       utc(2025, 3, 30, 22, 30), 2},
      {"the moment the plan started", "Europe/Berlin", Weekday::monday, sundayEvening, sundayEvening, 1},
      {"a moment before the plan started", "Europe/Berlin", Weekday::monday, sundayEvening, utc(2024, 6, 1), 1},
      {"the last evening of week 51", "Europe/Berlin", Weekday::monday, sundayEvening, utc(2026, 2, 15, 22), 51},
      {"the first day of week 52", "Europe/Berlin", Weekday::monday, sundayEvening, utc(2026, 2, 16, 12), 52},
      {"where a week 53 would begin", "Europe/Berlin", Weekday::monday, sundayEvening, utc(2026, 2, 23, 12), 52},
      {"two years later", "Europe/Berlin", Weekday::monday, sundayEvening, utc(2027, 3, 2, 19), 52},
  };
  for (const Case& c : cases) {
    const WeeklyPlan weekly = plan(100, WeeklyPlan::Order::startSmall, c.startedAt);
    EXPECT_EQ(weekly.week(c.at, calendar(c.zone, c.firstWeekday)), c.week) << c.label;
  }
}

TEST(WeeklyPlan, ComparesSavingsWithWhatIsPlannedSoFar) {
  const UserCalendar berlin = calendar("Europe/Berlin", Weekday::monday);
  const WeeklyPlan weekly = plan(100, WeeklyPlan::Order::startBig, utc(2025, 3, 3, 9));
  // The plan starts on Monday 3 March, so Wednesday 19 March is in its third week, that of 17
  // March. The full amount of the week is already due, and only an exact match with the sum counts
  // as onPlan.
  const Instant thirdWeek = utc(2025, 3, 19, 9);
  struct Case {
    std::int64_t saved;
    WeeklyPlan::Standing standing;
  };
  const Case cases[] = {
      {15300, WeeklyPlan::Standing::onPlan},
      {15301, WeeklyPlan::Standing::ahead},
      {15299, WeeklyPlan::Standing::notYet},
      {-1, WeeklyPlan::Standing::notYet},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(weekly.progress(Money{c.saved}, thirdWeek, berlin),
              (WeeklyPlan::Progress{
                  .week = 3, .weekCents = Money{5000}, .plannedCents = Money{15300}, .standing = c.standing}))
        << c.saved;
  }
}

TEST(WeeklyPlan, OffersStepsOfOneTwoFiveAndTenUnits) {
  struct Case {
    std::int64_t minorUnitDigits;
    std::optional<std::string_view> currencyCode;
    std::array<std::int64_t, 4> steps;
  };
  // A unit is ten to the power of the digits, a negative count being read as 0, and some
  // currencies scale it: JPY by 100, SEK by 10, IDR by 10000. Products past the 64-bit range stop
  // at largest: with 18 digits, five units still fit and ten do not.
  const Case cases[] = {
      {2, std::nullopt, {100, 200, 500, 1000}},
      {2, "EUR", {100, 200, 500, 1000}},
      {0, std::nullopt, {1, 2, 5, 10}},
      {-3, std::nullopt, {1, 2, 5, 10}},
      {0, "JPY", {100, 200, 500, 1000}},
      {3, "KWD", {1000, 2000, 5000, 10000}},
      {2, "SEK", {1000, 2000, 5000, 10000}},
      {2, "IDR", {1000000, 2000000, 5000000, 10000000}},
      {18, std::nullopt, {1000000000000000000, 2000000000000000000, 5000000000000000000, largest}},
      {19, std::nullopt, {largest, largest, largest, largest}},
      {17, "IDR", {largest, largest, largest, largest}},
  };
  for (const Case& c : cases) {
    const std::array<Money, 4> steps = WeeklyPlan::presetSteps(c.minorUnitDigits, c.currencyCode);
    for (std::size_t i = 0; i < steps.size(); ++i) {
      EXPECT_EQ(steps[i].cents, c.steps[i]) << c.minorUnitDigits << " " << c.currencyCode.value_or("(none)");
    }
  }
}

TEST(WeeklyPlanJson, WritesTheThreeFieldsAndReadsThemBack) {
  const WeeklyPlan weekly = plan(250, WeeklyPlan::Order::startBig, utc(2025, 3, 12, 18, 30) + 0.5);
  auto text = json::encode(weekly);
  ASSERT_TRUE(text.has_value());
  // startedAt is written as seconds from the start of 2001 in UTC: 8836 days and 18.5 hours make
  // 763497000. The half second must survive the round trip.
  EXPECT_EQ(*text, R"({"stepCents":{"cents":250},"order":"startBig","startedAt":763497000.5})");
  EXPECT_EQ(json::decode<WeeklyPlan>(*text), weekly);
  // Keys may come in any order, and an unknown one such as x is skipped.
  EXPECT_EQ(json::decode<WeeklyPlan>(R"({"startedAt":0,"order":"startSmall","stepCents":{"cents":1},"x":[]})"),
            plan(1, WeeklyPlan::Order::startSmall, Instant{0}));
}

TEST(WeeklyPlanJson, RefusesIncompletePlansAndUnknownOrders) {
  struct Case {
    const char* text;
    const char* message;
  };
  // A null counts as a missing key, while a value of the wrong kind or an unknown order is
  // reported with the field's name in front.
  const Case cases[] = {
      {R"({"order":"startSmall","startedAt":0})", R"(Missing key "stepCents")"},
      {R"({"stepCents":{"cents":1},"startedAt":0})", R"(Missing key "order")"},
      {R"({"stepCents":{"cents":1},"order":"startSmall","startedAt":null})", R"(Missing key "startedAt")"},
      {R"({"stepCents":{"cents":1},"order":"startMedium","startedAt":0})",
       R"(order: Unknown WeeklyPlan.Order value: "startMedium")"},
      {R"({"stepCents":{"cents":1},"order":"startSmall","startedAt":"today"})",
       "startedAt: Expected a number but found a string"},
  };
  for (const Case& c : cases) {
    auto decoded = json::decode<WeeklyPlan>(c.text);
    // The error may be read only after a failed decode, so a success has to end the test here.
    ASSERT_FALSE(decoded.has_value()) << c.text;
    EXPECT_EQ(decoded.error().message(), c.message);
  }
}

TEST(WeeklyPlanJson, StoresOrdersAndStandingsAsTheirCaseNames) {
  EXPECT_EQ(id(WeeklyPlan::Order::startSmall), "startSmall");
  EXPECT_EQ(id(WeeklyPlan::Order::startBig), "startBig");
  EXPECT_EQ(json::encode(WeeklyPlan::Standing::onPlan), R"("onPlan")");
  EXPECT_EQ(json::decode<WeeklyPlan::Standing>(R"("notYet")"), WeeklyPlan::Standing::notYet);
  EXPECT_EQ(json::decode<WeeklyPlan::Standing>(R"("ahead")"), WeeklyPlan::Standing::ahead);
  EXPECT_FALSE(json::decode<WeeklyPlan::Standing>(R"("behind")").has_value());
}

}  // namespace
}  // namespace sparefold
