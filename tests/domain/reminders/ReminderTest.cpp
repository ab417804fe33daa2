/*
 * Checks when a reminder falls due and how its schedule is built, stored and read back. The
 * schedule comes either from `make`, which refuses an interval outside one to seven days, or from
 * `restoring` and JSON decoding, which take stored numbers as they are. The policy tests put that
 * schedule, the last logged instant, the current instant and a calendar into `Inputs`;
 * `nextFireInstant` turns them into a UTC instant and `isDue` is checked on both sides of it.
 * Tests share no state, and the current time enters only through `now`.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "sparefold/json/Parser.h"
#include "sparefold/json/Writer.h"
#include "sparefold/reminders/ReminderPolicy.h"
#include "sparefold/reminders/ReminderSchedule.h"
#include "tests/support/CalendarTestSupport.h"

namespace sparefold {
namespace {

using testing::calendar;
using testing::utc;

// Throws on a refused schedule, so a mistyped row in a test table stops the test instead of being
// compared. Rows that need out-of-range numbers have to use `ReminderSchedule::restoring`.
ReminderSchedule schedule(std::int64_t everyNDays, std::int64_t hour, std::int64_t minute, bool enabled = true) {
  auto made = ReminderSchedule::make(enabled, everyNDays, TimeOfDay{.hour = hour, .minute = minute});
  if (!made) throw std::invalid_argument("invalid schedule");
  return *made;
}

TEST(ReminderScheduleMake, AcceptsOneToSevenDaysWhetherOnOrOff) {
  for (std::int64_t days : {std::int64_t{0}, std::int64_t{8}, std::int64_t{-1}}) {
    auto refused = ReminderSchedule::make(true, days, TimeOfDay{.hour = 19, .minute = 0});
    // Has to stop the test on failure: reading `error()` from a result that holds a value is
    // undefined.
    ASSERT_FALSE(refused.has_value()) << days;
    EXPECT_EQ(refused.error(), ReminderScheduleConstructionError::everyNDaysOutOfRange);
    EXPECT_FALSE(ReminderSchedule::make(false, days, TimeOfDay{}).has_value()) << days;
  }
  for (std::int64_t days : {std::int64_t{1}, std::int64_t{7}}) {
    auto accepted = ReminderSchedule::make(false, days, TimeOfDay{.hour = 7, .minute = 30});
    ASSERT_TRUE(accepted.has_value()) << days;
    EXPECT_FALSE(accepted->enabled());
    EXPECT_EQ(accepted->everyNDays(), days);
    EXPECT_EQ(accepted->timeOfDay(), (TimeOfDay{.hour = 7, .minute = 30}));
  }
}

TEST(ReminderPolicy, FiresTheChosenNumberOfDaysAfterTheUsersDayOfTheLastDiff) {
  struct Case {
    const char* label;
    const char* zone;
    Instant lastLogged;
    ReminderSchedule schedule;
    Instant fireAt;
  };
  // The interval counts local calendar days, not spans of 24 hours. In the Los Angeles row 06:50
  // UTC on the 11th is 23:50 on Monday the 10th at UTC-7; two days on is Wednesday 19:00, which is
  // 02:00 UTC on the 13th. In the gap row Berlin's clocks jump from 02:00 to 03:00 at 01:00 UTC,
  // so 02:30 does not exist and 01:00 UTC is expected.
  const Case cases[] = {
      // Monday 10 March 2025, 23:50 local: Wednesday 19:00 local.
      {"ahead of UTC (Berlin, 22:50 UTC)", "Europe/Berlin", utc(2025, 3, 10, 22, 50), schedule(2, 19, 0),
       utc(2025, 3, 12, 18, 0)},
      {"behind UTC, already Tuesday in UTC (Los Angeles)", "America/Los_Angeles", utc(2025, 3, 11, 6, 50),
       schedule(2, 19, 0), utc(2025, 3, 13, 2, 0)},
      // 00:30 on Tuesday in Tokyo is still Monday in UTC.
      {"just after midnight ahead of UTC (Tokyo)", "Asia/Tokyo", utc(2025, 3, 10, 15, 30), schedule(2, 19, 0),
       utc(2025, 3, 13, 10, 0)},
      // Friday 23:50 EST; the clocks go forward on Sunday, which is still 19:00 local, not 48 hours on.
      {"across the start of daylight saving (New York)", "America/New_York", utc(2025, 3, 8, 4, 50), schedule(2, 19, 0),
       utc(2025, 3, 9, 23, 0)},
      {"a time skipped by the clock change fires just after the gap", "Europe/Berlin", utc(2025, 3, 29, 9, 0),
       schedule(1, 2, 30), utc(2025, 3, 30, 1, 0)},
      {"a week later", "UTC", utc(2025, 3, 10, 0, 0), schedule(7, 0, 0), utc(2025, 3, 17, 0, 0)},
  };
  for (const Case& c : cases) {
    ReminderPolicy::Inputs inputs{.schedule = c.schedule,
                                  .lastLoggedDecisionAt = c.lastLogged,
                                  .now = c.lastLogged,
                                  .calendar = calendar(c.zone)};
    EXPECT_EQ(ReminderPolicy::nextFireInstant(inputs), c.fireAt) << c.label;
  }
}

TEST(ReminderPolicy, IsDueFromTheFireInstantOn) {
  ReminderPolicy::Inputs inputs{.schedule = schedule(2, 19, 0),
                                .lastLoggedDecisionAt = utc(2025, 3, 10, 22, 50),
                                .now = utc(2025, 3, 12, 17, 59),
                                .calendar = calendar("Europe/Berlin", Weekday::monday)};
  EXPECT_FALSE(ReminderPolicy::isDue(inputs)) << "Wednesday 18:59";
  inputs.now = utc(2025, 3, 12, 18, 0);
  EXPECT_TRUE(ReminderPolicy::isDue(inputs)) << "Wednesday 19:00";
  inputs.now = utc(2025, 3, 20);
  EXPECT_TRUE(ReminderPolicy::isDue(inputs)) << "a week later";
  // The instant hangs on the last log, not on `now`, so an unanswered reminder stays due until
  // something new is logged.
  EXPECT_EQ(ReminderPolicy::nextFireInstant(inputs), utc(2025, 3, 12, 18, 0)) << "the fire instant does not move on";
}

TEST(ReminderPolicy, WithNothingLoggedFiresTodayAtTheChosenTime) {
  // Berlin is at UTC+1 in January: 07:30 local is 06:30 UTC.
  ReminderPolicy::Inputs inputs{
      .schedule = schedule(3, 7, 30), .now = utc(2025, 1, 15, 7, 0), .calendar = calendar("Europe/Berlin")};
  // With no last log the day comes from `now` and the interval of 3 plays no part. The time has
  // already passed by half an hour here, yet the answer stays on today and does not roll over to
  // tomorrow.
  EXPECT_EQ(ReminderPolicy::nextFireInstant(inputs), utc(2025, 1, 15, 6, 30));
  EXPECT_TRUE(ReminderPolicy::isDue(inputs)) << "08:00 local";
  inputs.now = utc(2025, 1, 15, 6, 0);
  EXPECT_EQ(ReminderPolicy::nextFireInstant(inputs), utc(2025, 1, 15, 6, 30));
  EXPECT_FALSE(ReminderPolicy::isDue(inputs)) << "07:00 local";
}

TEST(ReminderPolicy, ADisabledScheduleNeverFires) {
  const ReminderSchedule disabled[] = {
      schedule(2, 19, 0, false),
      ReminderSchedule::restoring(false, 0, TimeOfDay{.hour = 99, .minute = -1}),
  };
  // The second schedule also holds an unusable time, which would be due at once if it were
  // enabled, so the off switch has to win over that rule. The log from 2020 would likewise be long
  // overdue.
  for (const ReminderSchedule& off : disabled) {
    for (std::optional<Instant> lastLogged : {std::optional<Instant>{}, std::optional{utc(2020, 1, 1)}}) {
      ReminderPolicy::Inputs inputs{
          .schedule = off, .lastLoggedDecisionAt = lastLogged, .now = utc(2025, 3, 12), .calendar = calendar("UTC")};
      EXPECT_EQ(ReminderPolicy::nextFireInstant(inputs), std::nullopt);
      EXPECT_FALSE(ReminderPolicy::isDue(inputs));
    }
  }
}

TEST(ReminderPolicy, AStoredTimeThatNamesNoTimeOfDayIsDueAtOnce) {
  const TimeOfDay times[] = {{.hour = 24, .minute = 0},
                             {.hour = 12, .minute = 60},
                             {.hour = -1, .minute = 0},
                             {.hour = std::numeric_limits<std::int64_t>::max(), .minute = 0}};
  // Only twelve hours have passed since the log and the interval is two days, so a usable time
  // would not be due yet. The largest hour would overflow if it were turned into seconds before
  // being range-checked.
  for (const TimeOfDay& time : times) {
    ReminderPolicy::Inputs inputs{.schedule = ReminderSchedule::restoring(true, 2, time),
                                  .lastLoggedDecisionAt = utc(2025, 3, 10),
                                  .now = utc(2025, 3, 10, 12),
                                  .calendar = calendar("Europe/Berlin")};
    EXPECT_EQ(ReminderPolicy::nextFireInstant(inputs), Instant::distantPast()) << time.hour << ":" << time.minute;
    EXPECT_TRUE(ReminderPolicy::isDue(inputs)) << time.hour << ":" << time.minute;
  }
}

TEST(ReminderScheduleJson, WritesItsKeysInOrderAndReadsStoredNumbersUnchecked) {
  auto text = json::encode(schedule(2, 19, 5));
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(*text, R"({"enabled":true,"everyNDays":2,"timeOfDay":{"hour":19,"minute":5}})");
  EXPECT_EQ(json::decode<ReminderSchedule>(*text), schedule(2, 19, 5));

  // Keys are found by name in whatever order they stand, and neither the interval of 0 nor the
  // time 30:75 is refused here.
  auto stored =
      json::decode<ReminderSchedule>(R"({"timeOfDay":{"minute":75,"hour":30},"everyNDays":0,"enabled":false})");
  ASSERT_TRUE(stored.has_value()) << stored.error().message();
  EXPECT_EQ(*stored, ReminderSchedule::restoring(false, 0, TimeOfDay{.hour = 30, .minute = 75}));
}

TEST(ReminderScheduleJson, RefusesMalformedStoredSchedules) {
  struct Case {
    const char* text;
    const char* message;
  };
  // A null counts as a missing key, and an error inside `timeOfDay` carries that key as a prefix,
  // so the message tells where the fault lies.
  const Case cases[] = {
      {R"({"everyNDays":2,"timeOfDay":{"hour":19,"minute":0}})", R"(Missing key "enabled")"},
      {R"({"enabled":true,"everyNDays":null,"timeOfDay":{"hour":19,"minute":0}})", R"(Missing key "everyNDays")"},
      {R"({"enabled":true,"everyNDays":2,"timeOfDay":{"hour":19}})", R"(timeOfDay: Missing key "minute")"},
      {R"({"enabled":"yes","everyNDays":2,"timeOfDay":{"hour":19,"minute":0}})",
       "enabled: Expected a boolean but found a string"},
  };
  for (const Case& c : cases) {
    auto decoded = json::decode<ReminderSchedule>(c.text);
    ASSERT_FALSE(decoded.has_value()) << c.text;
    EXPECT_EQ(decoded.error().message(), c.message);
  }
}

}  // namespace
}  // namespace sparefold
