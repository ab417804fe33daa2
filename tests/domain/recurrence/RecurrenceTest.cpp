/*
 * Checks the rules for repeating dates from several sides: which drafts are accepted and how they
 * are normalised, how presets map to rules and back, which days a rule falls on, and how moments
 * and rules are written as text. Small builders make a valid draft for each frequency, and
 * wrappers then change one field at a time, so a draft can be made wrong in exactly the way a test
 * needs. Most tests walk a table of cases, turn each draft into a recurrence, and compare
 * occurrences as text keys. No state is shared between tests.
 */
#include "sparefold/recurrence/Recurrence.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <vector>

#include "sparefold/json/Parser.h"
#include "sparefold/json/Writer.h"
#include "sparefold/recurrence/RecurrenceScheduler.h"
#include "tests/support/RecurrenceTestSupport.h"

namespace sparefold {
namespace {

using testing::day;
using testing::keyOf;
using testing::keysOf;
using testing::made;
using testing::moment;
using Mode = RecurrenceMonthlyMode;
using Days = std::vector<std::int64_t>;
using Keys = std::vector<std::string>;

// Weekdays are numbered 1 to 7 from Sunday to Saturday. The tables mix these names with bare
// digits, so {2, 3, 4, 5, 6} is Monday to Friday and {1, 7} is the weekend.
constexpr std::int64_t sunday = 1, monday = 2, wednesday = 4, friday = 6, saturday = 7;

// The interval goes into the draft unchecked, so that tests can hand 0, -3 or 1000 to make. The
// time of 540 minutes is 9 × 60, which is why the expected keys built from these drafts end in
// T09:00.
Recurrence::Draft daily(const char* start, std::int64_t interval = 1) {
  return {
      .frequency = RecurrenceFrequency::daily, .interval = interval, .startDate = day(start), .timeOfDayMinutes = 540};
}
// Weekdays are passed on as given, with repeats, disorder or bad numbers, because make does the
// sorting and checking. An empty list is a valid input that makes the recurrence take the weekday
// of its start.
Recurrence::Draft weekly(const char* start, Days weekdays, std::int64_t interval = 1) {
  return {.frequency = RecurrenceFrequency::weekly,
          .interval = interval,
          .weekdays = std::move(weekdays),
          .startDate = day(start),
          .timeOfDayMinutes = 540};
}
// Leaving the mode out is different from giving one: make then derives it from the start, so a
// start on 2025-01-31 yields day of month 31.
Recurrence::Draft monthly(const char* start, std::optional<Mode> mode = std::nullopt, std::int64_t interval = 1) {
  return {.frequency = RecurrenceFrequency::monthly,
          .interval = interval,
          .monthlyMode = mode,
          .startDate = day(start),
          .timeOfDayMinutes = 540};
}
// There is no parameter for month or day because a yearly rule takes both from its start date.
Recurrence::Draft yearly(const char* start, std::int64_t interval = 1) {
  return {
      .frequency = RecurrenceFrequency::yearly, .interval = interval, .startDate = day(start), .timeOfDayMinutes = 540};
}
// Sets weekdays on a draft of any frequency, including those that don't use them. That is how the
// tests show that such weekdays are still range-checked and then dropped.
Recurrence::Draft withWeekdays(Recurrence::Draft draft, Days weekdays) {
  draft.weekdays = std::move(weekdays);
  return draft;
}
// Like withWeekdays, this also works on frequencies that have no use for a mode, so a weekly or
// yearly draft can carry one into make.
Recurrence::Draft withMode(Recurrence::Draft draft, Mode mode) {
  draft.monthlyMode = mode;
  return draft;
}
// Takes any number of minutes, so -1 and 1440, the values just outside a day, can reach the check
// in make.
Recurrence::Draft withTime(Recurrence::Draft draft, std::int64_t minutes) {
  draft.timeOfDayMinutes = minutes;
  return draft;
}
// The draft is taken by value, so the caller's own draft stays open-ended and can be used again.
// The end may lie before the start, as nothing is compared here.
Recurrence::Draft endingOn(Recurrence::Draft draft, const char* end) {
  draft.end = RecurrenceEnd::onDate(day(end));
  return draft;
}

// Both range days are inclusive. The default limit of 100 is far above the longest list expected
// from it, so in those cases the range or the end day stops the list, not the limit.
Keys occurrenceKeys(const Recurrence::Draft& draft, const char* from, const char* through, std::int64_t limit = 100) {
  return keysOf(made(draft).occurrences(day(from), day(through), limit));
}

// --- Validation and normalisation ---------------------------------------------------------------

TEST(RecurrenceMake, ReportsTheFirstFailingCheckInItsFixedOrder) {
  // The label takes no part in the check; it is printed on failure so that the table row can be
  // found.
  struct Case {
    const char* label;
    Recurrence::Draft draft;
    RecurrenceError error;
  };
  // The rows fix the order of checks: interval, time of day, weekdays, then the monthly mode,
  // whose ordinal comes before its weekday. Rows whose label says "beats" carry two faults, and
  // only the earlier one may be reported. For example, interval 1000 with weekday 8 gives the
  // interval error. Changing the order in make changes which error callers see.
  const Case cases[] = {
      {"interval 0", daily("2025-03-09", 0), RecurrenceError::intervalOutOfRange},
      {"interval 1000", daily("2025-03-09", 1000), RecurrenceError::intervalOutOfRange},
      {"interval 1000 beats a bad weekday", weekly("2025-03-09", {8}, 1000), RecurrenceError::intervalOutOfRange},
      {"interval beats the time of day", withTime(daily("2025-03-09", -3), -1), RecurrenceError::intervalOutOfRange},
      {"time of day -1", withTime(daily("2025-03-09"), -1), RecurrenceError::timeOfDayOutOfRange},
      {"time of day 1440 beats a bad weekday", withTime(weekly("2025-03-09", {0}), 1440),
       RecurrenceError::timeOfDayOutOfRange},
      {"weekday 8 on a daily recurrence", withWeekdays(daily("2025-03-09"), {1, 8}),
       RecurrenceError::weekdayOutOfRange},
      {"weekday 0", weekly("2025-03-09", {0}), RecurrenceError::weekdayOutOfRange},
      {"weekdays beat the monthly mode", withWeekdays(monthly("2025-03-09", Mode::dayOfMonth(0)), {9}),
       RecurrenceError::weekdayOutOfRange},
      {"ordinal 0", monthly("2025-03-09", Mode::nthWeekday(0, friday)), RecurrenceError::ordinalOutOfRange},
      {"ordinal 5", monthly("2025-03-09", Mode::nthWeekday(5, friday)), RecurrenceError::ordinalOutOfRange},
      {"ordinal -2", monthly("2025-03-09", Mode::nthWeekday(-2, friday)), RecurrenceError::ordinalOutOfRange},
      {"ordinal beats the weekday", monthly("2025-03-09", Mode::nthWeekday(5, 9)), RecurrenceError::ordinalOutOfRange},
      {"n-th weekday 8", monthly("2025-03-09", Mode::nthWeekday(1, 8)), RecurrenceError::weekdayOutOfRange},
      {"day of month 0", monthly("2025-03-09", Mode::dayOfMonth(0)), RecurrenceError::dayOfMonthOutOfRange},
      {"day of month 32", monthly("2025-03-09", Mode::dayOfMonth(32)), RecurrenceError::dayOfMonthOutOfRange},
      {"a mode given to a yearly recurrence is still checked", withMode(yearly("2025-03-09"), Mode::nthWeekday(7, 1)),
       RecurrenceError::ordinalOutOfRange},
  };
  for (const Case& c : cases) {
    auto recurrence = Recurrence::make(c.draft);
    // An assertion that ends the test is needed here, because the next line reads the error, which
    // exists only if make refused the draft.
    ASSERT_FALSE(recurrence.has_value()) << c.label;
    // Comparing case names instead of enum values makes a failure print readable names.
    EXPECT_EQ(caseName(recurrence.error()), caseName(c.error)) << c.label;
  }
}

TEST(RecurrenceMake, AcceptsTheBoundsOfEveryRange) {
  // Each draft sits on an edge of a permitted range: minutes 0 and 1439, weekdays 1 and 7, days 1
  // and 31, ordinal 4 and the special last value. Together with the refusals in the previous test,
  // this pins the limits from both sides, such as ordinal 4 accepted and 5 refused.
  const Recurrence::Draft drafts[] = {
      daily("2025-03-09", Recurrence::maxInterval),
      withTime(daily("2025-03-09"), 0),
      withTime(daily("2025-03-09"), 1439),
      weekly("2025-03-09", {1, 7}),
      monthly("2025-03-09", Mode::nthWeekday(Mode::last, friday)),
      monthly("2025-03-09", Mode::nthWeekday(4, saturday)),
      monthly("2025-03-09", Mode::dayOfMonth(31)),
      monthly("2025-03-09", Mode::dayOfMonth(1)),
  };
  for (const auto& draft : drafts) EXPECT_TRUE(Recurrence::make(draft).has_value());
}

// Normalisation lets two drafts that mean the same rule end up equal, whatever unused fields they
// carried. The comparison of decoded JSON further down relies on this.
TEST(RecurrenceMake, KeepsOnlyWhatTheFrequencyUses) {
  struct Case {
    const char* label;
    Recurrence::Draft draft;
    Days weekdays;
    std::optional<Mode> mode;
  };
  // In the second row {6, 2, 6, 4, 2} must become {2, 4, 6}, sorted and without repeats. Monthly
  // rows without a mode start on the 31st and therefore must report dayOfMonth(31), not an absent
  // mode. An absent mode is expected for every other frequency.
  const Case cases[] = {
      {"weekly without weekdays takes the start's (a Sunday)", weekly("2025-03-09", {}), {sunday}, std::nullopt},
      {"weekly weekdays sorted and distinct", weekly("2025-03-09", {6, 2, 6, 4, 2}), {2, 4, 6}, std::nullopt},
      {"weekly drops a monthly mode", withMode(weekly("2025-03-09", {3}), Mode::dayOfMonth(3)), {3}, std::nullopt},
      {"daily drops weekdays", withWeekdays(daily("2025-03-09"), {2, 3}), {}, std::nullopt},
      {"monthly without a mode takes the start's day", monthly("2025-01-31"), {}, Mode::dayOfMonth(31)},
      {"monthly keeps its mode", monthly("2025-01-31", Mode::nthWeekday(-1, 6)), {}, Mode::nthWeekday(-1, 6)},
      {"monthly drops weekdays", withWeekdays(monthly("2025-01-31"), {2}), {}, Mode::dayOfMonth(31)},
      {"yearly drops both", withMode(withWeekdays(yearly("2024-02-29"), {5}), Mode::dayOfMonth(2)), {}, std::nullopt},
  };
  for (const Case& c : cases) {
    Recurrence recurrence = made(c.draft);
    EXPECT_EQ(recurrence.weekdays(), c.weekdays) << c.label;
    EXPECT_EQ(recurrence.monthlyMode(), c.mode) << c.label;
    // Interval, start and time must come through exactly as drafted, since normalisation touches
    // only the weekdays and the mode.
    EXPECT_EQ(recurrence.interval(), c.draft.interval) << c.label;
    EXPECT_EQ(recurrence.startDate(), c.draft.startDate) << c.label;
    EXPECT_EQ(recurrence.timeOfDayMinutes(), c.draft.timeOfDayMinutes) << c.label;
  }
}

// An end before the start is not an error. The end is kept as given, and each search has to cope
// with a rule that has no days at all.
TEST(RecurrenceMake, KeepsAnEndBeforeTheStartAndThenFindsNothing) {
  Recurrence recurrence = made(endingOn(daily("2025-03-09"), "2025-03-01"));
  EXPECT_EQ(recurrence.end(), RecurrenceEnd::onDate(day("2025-03-01")));
  // The range spans both the start and the end day, so the empty result comes from the two
  // contradicting each other and not from the range.
  EXPECT_TRUE(recurrence.occurrences(day("2025-01-01"), day("2025-12-31"), 10).empty());
  EXPECT_EQ(recurrence.nextOccurrence(moment("2025-01-01T00:00")), std::nullopt);
  // With no lower bound given, the search backwards must still finish and report nothing.
  EXPECT_EQ(recurrence.latestOccurrence(moment("2025-12-31T00:00"), std::nullopt), std::nullopt);
}

// --- Presets ------------------------------------------------------------------------------------

Recurrence::PresetDraft preset(RecurrencePreset preset, Days weekdays = {}) {
  // 2025-01-31 is a Friday, the last day of a long month.
  return {.preset = preset, .startDate = day("2025-01-31"), .timeOfDayMinutes = 480, .weekdays = std::move(weekdays)};
}

// The shared start is a Friday and the 31st, so a preset that takes its weekday from the start
// must give 6, and one that takes its day of the month must give 31.
TEST(RecurrencePresets, BuildTheirRecurrences) {
  struct Case {
    Recurrence::PresetDraft draft;
    RecurrenceFrequency frequency;
    std::int64_t interval;
    Days weekdays;
    std::optional<Mode> mode;
  };
  // Only weekly and custom use the weekdays handed in. The everyTwoWeeks row passes {2, 3} and
  // still expects {friday}, because that preset repeats on the start's own weekday. Given no
  // weekdays, weekly and custom fall back to that weekday as well, and custom builds a plain
  // weekly rule with interval 1.
  const Case cases[] = {
      {preset(RecurrencePreset::daily, {3}), RecurrenceFrequency::daily, 1, {}, std::nullopt},
      {preset(RecurrencePreset::weekdays, {1}), RecurrenceFrequency::weekly, 1, {2, 3, 4, 5, 6}, std::nullopt},
      {preset(RecurrencePreset::weekends), RecurrenceFrequency::weekly, 1, {1, 7}, std::nullopt},
      {preset(RecurrencePreset::weekly, {5, 2, 5}), RecurrenceFrequency::weekly, 1, {2, 5}, std::nullopt},
      {preset(RecurrencePreset::weekly), RecurrenceFrequency::weekly, 1, {friday}, std::nullopt},
      {preset(RecurrencePreset::everyTwoWeeks, {2, 3}), RecurrenceFrequency::weekly, 2, {friday}, std::nullopt},
      {preset(RecurrencePreset::monthly), RecurrenceFrequency::monthly, 1, {}, Mode::dayOfMonth(31)},
      {preset(RecurrencePreset::everyThreeMonths), RecurrenceFrequency::monthly, 3, {}, Mode::dayOfMonth(31)},
      {preset(RecurrencePreset::everySixMonths), RecurrenceFrequency::monthly, 6, {}, Mode::dayOfMonth(31)},
      {preset(RecurrencePreset::yearly, {4}), RecurrenceFrequency::yearly, 1, {}, std::nullopt},
      {preset(RecurrencePreset::custom, {7, 1}), RecurrenceFrequency::weekly, 1, {1, 7}, std::nullopt},
      {preset(RecurrencePreset::custom), RecurrenceFrequency::weekly, 1, {friday}, std::nullopt},
  };
  for (const Case& c : cases) {
    // PresetDraft cases have no label of their own, so the preset's JSON name serves as one.
    auto label = json::encode(c.draft.preset).value();
    auto recurrence = Recurrence::make(c.draft);
    // The lines below dereference the result, so a refused draft must end the test here.
    ASSERT_TRUE(recurrence.has_value()) << label;
    EXPECT_EQ(recurrence->frequency(), c.frequency) << label;
    EXPECT_EQ(recurrence->interval(), c.interval) << label;
    EXPECT_EQ(recurrence->weekdays(), c.weekdays) << label;
    EXPECT_EQ(recurrence->monthlyMode(), c.mode) << label;
    EXPECT_EQ(recurrence->startDate(), day("2025-01-31")) << label;
    EXPECT_EQ(recurrence->timeOfDayMinutes(), 480) << label;
  }
}

// Weekdays are checked only for presets that use them, while the time of day is checked for all
// the presets tried here.
TEST(RecurrencePresets, CheckTheTimeOfDayFirstAndTheirOwnWeekdaysOnly) {
  // Pushes the time to 1440, one minute past the last valid value of 1439, and leaves the rest of
  // the draft alone.
  auto late = [](Recurrence::PresetDraft draft) {
    draft.timeOfDayMinutes = 1440;
    return draft;
  };
  // This draft has two faults, weekday 8 and minute 1440. The time of day must win, in keeping
  // with the order used for ordinary drafts.
  EXPECT_EQ(Recurrence::make(late(preset(RecurrencePreset::weekly, {8}))).error(),
            RecurrenceError::timeOfDayOutOfRange);
  EXPECT_EQ(Recurrence::make(late(preset(RecurrencePreset::yearly))).error(), RecurrenceError::timeOfDayOutOfRange);
  EXPECT_EQ(Recurrence::make(preset(RecurrencePreset::weekly, {8})).error(), RecurrenceError::weekdayOutOfRange);
  EXPECT_EQ(Recurrence::make(preset(RecurrencePreset::custom, {0})).error(), RecurrenceError::weekdayOutOfRange);
  // Presets that fix their own days ignore the given ones, bad or not.
  EXPECT_TRUE(Recurrence::make(preset(RecurrencePreset::weekends, {8})).has_value());
  EXPECT_TRUE(Recurrence::make(preset(RecurrencePreset::everyTwoWeeks, {0})).has_value());
}

TEST(RecurrencePresets, AreRecognisedAgainExceptCustom) {
  for (RecurrencePreset each : allCases<RecurrencePreset>) {
    // Custom cannot survive the round trip. With {2, 4} it builds a weekly rule with interval 1,
    // the same shape the weekly preset builds, and that shape is recognised as weekly.
    if (each == RecurrencePreset::custom) continue;
    // Monday and Wednesday are chosen so that the weekly preset matches neither the
    // Monday-to-Friday set nor the weekend set, either of which would be recognised as a different
    // preset.
    auto recurrence = Recurrence::make(preset(each, {2, 4}));
    ASSERT_TRUE(recurrence.has_value());
    EXPECT_EQ(recurrence->preset(), each) << json::encode(each).value();
  }
}

// A preset is recognised from frequency, interval, weekdays and mode alone. Weekly with interval 1
// is always some preset: the two special sets are tried as such, and any other set counts as
// weekly, even six days. Fortnightly counts only on the start's single weekday, so Sunday matches
// a start on 2025-03-09 and Monday gives custom. Monthly needs interval 1, 3 or 6 and the start's
// own day, here 9; day 10 gives custom.
TEST(RecurrencePresets, RecogniseOnlyTheirExactShapes) {
  struct Case {
    const char* label;
    Recurrence::Draft draft;
    RecurrencePreset preset;
  };
  // 2025-03-09 is a Sunday.
  const Case cases[] = {
      {"daily every other day", daily("2025-03-09", 2), RecurrencePreset::custom},
      {"weekly Monday to Friday", weekly("2025-03-09", {6, 5, 4, 3, 2}), RecurrencePreset::weekdays},
      {"weekly Saturday and Sunday", weekly("2025-03-09", {7, 1}), RecurrencePreset::weekends},
      {"weekly on two days", weekly("2025-03-09", {2, 4}), RecurrencePreset::weekly},
      {"weekly on six days", weekly("2025-03-09", {2, 3, 4, 5, 6, 7}), RecurrencePreset::weekly},
      {"fortnightly on the start's day", weekly("2025-03-09", {sunday}, 2), RecurrencePreset::everyTwoWeeks},
      {"fortnightly on another day", weekly("2025-03-09", {monday}, 2), RecurrencePreset::custom},
      {"fortnightly on two days", weekly("2025-03-09", {sunday, monday}, 2), RecurrencePreset::custom},
      {"fortnightly weekdays", weekly("2025-03-09", {2, 3, 4, 5, 6}, 2), RecurrencePreset::custom},
      {"every three weeks", weekly("2025-03-09", {sunday}, 3), RecurrencePreset::custom},
      {"monthly on the start's day", monthly("2025-03-09", Mode::dayOfMonth(9)), RecurrencePreset::monthly},
      {"quarterly", monthly("2025-03-09", std::nullopt, 3), RecurrencePreset::everyThreeMonths},
      {"half-yearly", monthly("2025-03-09", std::nullopt, 6), RecurrencePreset::everySixMonths},
      {"every two months", monthly("2025-03-09", std::nullopt, 2), RecurrencePreset::custom},
      {"monthly on another day", monthly("2025-03-09", Mode::dayOfMonth(10)), RecurrencePreset::custom},
      {"monthly on a weekday", monthly("2025-03-09", Mode::nthWeekday(2, sunday)), RecurrencePreset::custom},
      {"yearly", yearly("2025-03-09"), RecurrencePreset::yearly},
      {"every other year", yearly("2025-03-09", 2), RecurrencePreset::custom},
      {"end and time play no part", withTime(endingOn(daily("2025-03-09"), "2025-03-10"), 0), RecurrencePreset::daily},
  };
  for (const Case& c : cases) EXPECT_EQ(made(c.draft).preset(), c.preset) << c.label;
}

// --- Which days match -------------------------------------------------------------------------------

TEST(RecurrenceDays, FallOnTheRightDaysOfEachRule) {
  // Month days are worked out afresh from the wanted day, not from the previous result: from 31
  // January 2024 the list goes to 29 February and then back to 31 March. Stepping from the clamped
  // date would stay on the 29th. Yearly rules clamp in the same way, so 29 February becomes the
  // 28th in 2100, which is no leap year, and returns in 2104.
  struct Case {
    const char* label;
    Recurrence::Draft draft;
    // The range may begin before the start date. Days before the start are never listed, even if
    // they fit the pattern.
    const char* from;
    const char* through;
    Keys expected;
  };
  // The table keeps the layout written for it.
  // clang-format off
  const Case cases[] = {
      {"from 31 January: month ends clamp and come back (leap year)", monthly("2024-01-31"), "2024-01-01",
       "2024-05-31",
       {"2024-01-31T09:00", "2024-02-29T09:00", "2024-03-31T09:00", "2024-04-30T09:00", "2024-05-31T09:00"}},
      {"from 31 January in a common year", monthly("2025-01-31"), "2025-02-01", "2025-03-31",
       {"2025-02-28T09:00", "2025-03-31T09:00"}},
      {"day 30 every other month from 30 December", monthly("2024-12-30", std::nullopt, 2), "2024-12-01",
       "2025-06-30", {"2024-12-30T09:00", "2025-02-28T09:00", "2025-04-30T09:00", "2025-06-30T09:00"}},
      // January and May 2025 have five Fridays, February to April four.
      {"last Friday", monthly("2025-01-01", Mode::nthWeekday(Mode::last, friday)), "2025-01-01", "2025-05-31",
       {"2025-01-31T09:00", "2025-02-28T09:00", "2025-03-28T09:00", "2025-04-25T09:00", "2025-05-30T09:00"}},
      {"last Friday not before the start", monthly("2025-01-31", Mode::nthWeekday(Mode::last, friday)),
       "2024-12-01", "2025-02-28", {"2025-01-31T09:00", "2025-02-28T09:00"}},
      {"a target before the start day waits for the next month",
       monthly("2025-01-20", Mode::nthWeekday(1, monday)), "2025-01-01", "2025-02-28", {"2025-02-03T09:00"}},
      {"fourth Saturday exists in every month", monthly("2026-01-01", Mode::nthWeekday(4, saturday), 5),
       "2026-01-01", "2027-12-31",
       {"2026-01-24T09:00", "2026-06-27T09:00", "2026-11-28T09:00", "2027-04-24T09:00", "2027-09-25T09:00"}},
      {"yearly from 29 February", yearly("2024-02-29"), "2024-01-01", "2028-12-31",
       {"2024-02-29T09:00", "2025-02-28T09:00", "2026-02-28T09:00", "2027-02-28T09:00", "2028-02-29T09:00"}},
      {"every fourth year from 29 February", yearly("2096-02-29", 4), "2096-01-01", "2108-12-31",
       {"2096-02-29T09:00", "2100-02-28T09:00", "2104-02-29T09:00", "2108-02-29T09:00"}},
      // 2025-03-08 is a Saturday: blocks run Sunday 2 March to Saturday 8 March, then 9–15 (skipped),
      // 16–22, 23–29 (skipped), 30 March to 5 April.
      {"fortnightly weekends from a Saturday", weekly("2025-03-08", {sunday, saturday}, 2), "2025-03-01",
       "2025-04-05",
       {"2025-03-08T09:00", "2025-03-16T09:00", "2025-03-22T09:00", "2025-03-30T09:00", "2025-04-05T09:00"}},
      {"weekly days before the start's weekday wait for the next active block",
       weekly("2025-03-12", {monday, wednesday, friday}, 3), "2025-03-01", "2025-04-06",
       {"2025-03-12T09:00", "2025-03-14T09:00", "2025-03-31T09:00", "2025-04-02T09:00", "2025-04-04T09:00"}},
      {"every third day", daily("2025-02-27", 3), "2025-02-01", "2025-03-10",
       {"2025-02-27T09:00", "2025-03-02T09:00", "2025-03-05T09:00", "2025-03-08T09:00"}},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(occurrenceKeys(c.draft, c.from, c.through), c.expected) << c.label;
}

// Asks about single days by number, without building a list, and must agree with the fortnightly
// row in the table above.
TEST(RecurrenceDays, MatchesTakesEpochDayNumbers) {
  Recurrence fortnightly = made(weekly("2025-03-08", {sunday, saturday}, 2));
  // The components are dereferenced without a check, so the key has to name a day that exists.
  auto epochDay = [](const char* key) { return testing::day(key).components()->epochDay(); };
  EXPECT_TRUE(fortnightly.matches(epochDay("2025-03-08")));
  // 9 March is a Sunday and so one of the chosen weekdays, but it opens the skipped block from 9
  // to 15 March. Counting 14 days from the start instead of whole Sunday-to-Saturday blocks would
  // get the 16th wrong.
  EXPECT_FALSE(fortnightly.matches(epochDay("2025-03-09")));
  EXPECT_FALSE(fortnightly.matches(epochDay("2025-03-15")));
  EXPECT_TRUE(fortnightly.matches(epochDay("2025-03-16")));
  EXPECT_FALSE(fortnightly.matches(epochDay("2025-03-01")));  // a Saturday before the start
  // Day 0 is 1970-01-01, so the day before it is -1. Negative numbers are ordinary days and not a
  // sign of failure.
  EXPECT_TRUE(made(daily("1969-12-31")).matches(-1));
  EXPECT_FALSE(made(daily("1970-01-01")).matches(-1));
}

// --- Occurrence lists and searches ---------------------------------------------------------------------

TEST(RecurrenceOccurrences, StopAtTheLimitAndTheEndDay) {
  Recurrence::Draft everyDay = daily("2025-03-01");
  // A limit of zero or less gives an empty list and is no error; the same holds below for a range
  // whose last day precedes its first.
  EXPECT_TRUE(occurrenceKeys(everyDay, "2025-03-01", "2025-03-31", 0).empty());
  EXPECT_TRUE(occurrenceKeys(everyDay, "2025-03-01", "2025-03-31", -5).empty());
  EXPECT_TRUE(occurrenceKeys(everyDay, "2025-03-10", "2025-03-09").empty());
  // The limit counts occurrences and not days searched. The range opens a month before the start,
  // yet both permitted results are still found.
  EXPECT_EQ(occurrenceKeys(everyDay, "2025-02-01", "2025-03-31", 2), (Keys{"2025-03-01T09:00", "2025-03-02T09:00"}));
  Recurrence::Draft ending = endingOn(everyDay, "2025-03-03");
  // The end day itself still counts: with an end on 3 March, that day is the last one listed.
  EXPECT_EQ(occurrenceKeys(ending, "2025-03-02", "2025-03-31"), (Keys{"2025-03-02T09:00", "2025-03-03T09:00"}));
}

// Strictly later lets a caller feed each result back in to step forward without getting stuck on
// the same occurrence.
TEST(RecurrenceOccurrences, NextIsStrictlyLater) {
  Recurrence lastFriday = made(monthly("2025-01-01", Mode::nthWeekday(Mode::last, friday)));
  struct Case {
    const char* after;
    std::optional<std::string> next;
  };
  // Time of day matters on the day itself. At 08:59 on 31 January that day's 09:00 is still ahead,
  // while at 09:00 it is already used up and the search moves on to 28 February. A moment before
  // the start finds the first occurrence.
  const Case cases[] = {
      {"2025-01-31T09:00", "2025-02-28T09:00"},  // after an occurrence: the next one, not the same
      {"2025-01-31T08:59", "2025-01-31T09:00"},
      {"2025-01-31T23:59", "2025-02-28T09:00"},
      {"2024-06-01T12:00", "2025-01-31T09:00"},  // before the start
  };
  for (const Case& c : cases) EXPECT_EQ(keyOf(lastFriday.nextOccurrence(moment(c.after))), c.next) << c.after;
}

TEST(RecurrenceOccurrences, NextLooksNoFurtherThanItsWindowNorPastTheEnd) {
  Recurrence ended = made(endingOn(daily("2025-03-01"), "2025-03-05"));
  // At 10:00 on the 4th that day's 09:00 has passed, so the answer is the 5th, which is also the
  // end day.
  EXPECT_EQ(keyOf(ended.nextOccurrence(moment("2025-03-04T10:00"))), "2025-03-05T09:00");
  EXPECT_EQ(ended.nextOccurrence(moment("2025-03-05T09:00")), std::nullopt);
  // Every 999 years from 2025: the second occurrence lies within (999 + 1) × 366 + 31 days.
  EXPECT_EQ(keyOf(made(yearly("2024-02-29", 999)).nextOccurrence(moment("2024-02-29T09:00"))), "3023-02-28T09:00");
  // No day key names a day after 9999-12-31.
  EXPECT_EQ(made(yearly("9999-06-30")).nextOccurrence(moment("9999-06-30T09:00")), std::nullopt);
  // The 10th of December 9999 lies before the start on the 15th, and the next candidate would fall
  // in January 10000, which has no day key. The query moment lies thousands of years earlier, and
  // the search must still end without a result.
  EXPECT_EQ(made(monthly("9999-12-15", Mode::dayOfMonth(10))).nextOccurrence(moment("0500-01-01T00:00")), std::nullopt);
}

// This is the mirror of the forward search, but it includes the moment itself, and an optional
// lower bound limits how far back it may go.
TEST(RecurrenceOccurrences, LatestIsNotLaterThanTheMomentNorBeforeTheBound) {
  Recurrence everyOtherDay = made(daily("2025-03-01", 2));
  auto epochDay = [](const char* key) { return testing::day(key).components()->epochDay(); };
  struct Case {
    const char* atOrBefore;
    // The bound is an epoch day number, not a moment, and that day itself is still allowed.
    std::optional<std::int64_t> notBefore;
    std::optional<std::string> latest;
  };
  // Occurrences fall on 1, 3 and 5 March. At 08:59 on the 5th that day's 09:00 is not reached yet,
  // so the search steps back to the 3rd. A bound of 3 March still admits it; a bound of 4 March
  // leaves nothing between the bound and the moment.
  const Case cases[] = {
      {"2025-03-05T09:00", std::nullopt, "2025-03-05T09:00"},
      {"2025-03-05T08:59", std::nullopt, "2025-03-03T09:00"},  // passed over: later that day
      {"2025-03-06T23:59", std::nullopt, "2025-03-05T09:00"},
      {"2025-03-05T08:59", epochDay("2025-03-03"), "2025-03-03T09:00"},
      {"2025-03-05T08:59", epochDay("2025-03-04"), std::nullopt},
      {"2025-03-01T09:00", std::nullopt, "2025-03-01T09:00"},
      {"2025-02-28T23:59", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(keyOf(everyOtherDay.latestOccurrence(moment(c.atOrBefore), c.notBefore)), c.latest) << c.atOrBefore;
  }
  Recurrence ended = made(endingOn(daily("2025-03-01"), "2025-03-05"));
  // Long after the end the search must land on the end day, 5 March, and not on a later day that
  // fits the daily pattern.
  EXPECT_EQ(keyOf(ended.latestOccurrence(moment("2025-04-01T00:00"), std::nullopt)), "2025-03-05T09:00");
}

// The scheduler takes the latest occurrence that has passed and gives it only if it is later than
// the last one generated.
TEST(RecurrenceScheduler, GivesTheLatestPassedOccurrenceOnce) {
  Recurrence weeklyOnMonday = made(weekly("2025-03-03", {monday}));
  struct Case {
    const char* label;
    // The last key is plain text and may be unreadable; it is then treated as if nothing had been
    // generated.
    std::optional<std::string_view> lastGeneratedKey;
    const char* now;
    std::optional<std::string> due;
  };
  // With the last key on 3 March and now on 26 March, the Mondays 10 and 17 March are skipped and
  // only the 24th is given. The comparison uses the full moment: a last key of 08:00 on the 10th
  // leaves 09:00 due, while 10:00 on the same day suppresses it.
  const Case cases[] = {
      {"nothing generated yet", std::nullopt, "2025-03-12T12:00", "2025-03-10T09:00"},
      {"the latest passed one was generated", "2025-03-10T09:00", "2025-03-12T12:00", std::nullopt},
      {"an unreadable last key counts as none", "next monday", "2025-03-12T12:00", "2025-03-10T09:00"},
      {"a last key of a day that does not exist", "2025-02-30T09:00", "2025-03-12T12:00", "2025-03-10T09:00"},
      {"missed occurrences are not made up for", "2025-03-03T09:00", "2025-03-26T12:00", "2025-03-24T09:00"},
      {"an earlier time on the same day", "2025-03-10T08:00", "2025-03-12T12:00", "2025-03-10T09:00"},
      {"a last key later than the candidate", "2025-03-10T10:00", "2025-03-12T12:00", std::nullopt},
      {"not yet due today", std::nullopt, "2025-03-03T08:59", std::nullopt},
      {"due at the minute itself", "2025-03-03T09:00", "2025-03-10T09:00", "2025-03-10T09:00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(keyOf(RecurrenceScheduler::dueOccurrence(weeklyOnMonday, c.lastGeneratedKey, moment(c.now))), c.due)
        << c.label;
  }
}

// --- Moments --------------------------------------------------------------------------------------

TEST(RecurrenceMoment, WritesItsKeyWithTwoDigitHoursAndMinutes) {
  EXPECT_EQ((RecurrenceMoment{.day = day("2025-03-09"), .minutes = 450}).key(), "2025-03-09T07:30");
  EXPECT_EQ((RecurrenceMoment{.day = day("2025-03-09"), .minutes = 0}).key(), "2025-03-09T00:00");
  EXPECT_EQ((RecurrenceMoment{.day = day("2025-03-09"), .minutes = 1439}).key(), "2025-03-09T23:59");
  // Writing a key does no range check: 1500 minutes is 25 × 60 and becomes 25:00. Parsing is
  // stricter and refuses hours from 24 up, so such a key cannot be read back.
  EXPECT_EQ((RecurrenceMoment{.day = day("2025-03-09"), .minutes = 1500}).key(), "2025-03-09T25:00");
}

TEST(RecurrenceMoment, ParsesOnlyWellFormedKeys) {
  struct Case {
    const char* key;
    // No value here means that the key must be refused.
    std::optional<std::int64_t> minutes;
  };
  // Refused keys include those a lenient number reader would let through, such as a sign or a
  // space in place of a digit, and a day that does not exist, such as 30 February. Extra text
  // after the minutes is refused too. 07:30 gives 7 × 60 + 30 = 450.
  const Case cases[] = {
      {"2025-03-09T07:30", 450},
      {"2025-03-09T23:59", 1439},
      {"2025-03-09T00:00", 0},
      {"2024-02-29T12:00", 720},
      {"2025-03-09T7:30", std::nullopt},
      {"2025-02-30T07:30", std::nullopt},
      {"2025-03-09T24:00", std::nullopt},
      {"2025-03-09T07:60", std::nullopt},
      {"2025-03-09 07:30", std::nullopt},
      {"2025-03-09T07:30T", std::nullopt},
      {"2025-03-09TT07:30", std::nullopt},
      {"T2025-03-09T07:30", std::nullopt},
      {"2025-03-09T07-30", std::nullopt},
      {"2025-03-09T0730", std::nullopt},
      {"2025-03-09T07:30:00", std::nullopt},
      {"2025-03-09T+7:30", std::nullopt},
      {"2025-03-09T07: 3", std::nullopt},
      {"2025-3-09T07:30", std::nullopt},
      {"2025-03-09t07:30", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    auto parsed = RecurrenceMoment::parse(c.key);
    EXPECT_EQ(parsed.has_value(), c.minutes.has_value()) << c.key;
    // Goes on to the next row when either side is empty, since the lines below dereference both.
    if (!parsed || !c.minutes) continue;
    EXPECT_EQ(parsed->minutes, *c.minutes) << c.key;
    // An accepted key must be written back character for character, so each moment has just one
    // accepted spelling.
    EXPECT_EQ(parsed->key(), c.key);
  }
}

TEST(RecurrenceMoment, OrdersAsItsKeysDoAsText) {
  // Minutes outside a day and keys of days no reader accepts make text order differ from time order;
  // the order is the keys' all the same.
  const RecurrenceMoment moments[] = {
      {.day = day("2025-03-09"), .minutes = 450},
      {.day = day("2025-03-09"), .minutes = 451},
      {.day = day("2025-03-10"), .minutes = 0},
      {.day = day("2025-03-09"), .minutes = 1439},
      {.day = day("2025-03-09"), .minutes = 1500},
      {.day = day("2025-03-09"), .minutes = 60000},
      {.day = day("2025-03-09"), .minutes = -30},
      {.day = day("0999-12-31"), .minutes = 600},
      {.day = DayKey::of({.year = 10000, .month = 1, .day = 1}), .minutes = 600},
      {.day = DayKey::of({.year = 10000, .month = 1, .day = 1}), .minutes = 5},
  };
  // Each moment is paired with every other in both directions and with itself, so the order is
  // also checked for symmetry and for equality. One telling pair is minute 1500 of 9 March against
  // minute 0 of 10 March: as elapsed time the first is later, but its key 2025-03-09T25:00 sorts
  // first, and the order must follow the key.
  for (const auto& left : moments) {
    for (const auto& right : moments) {
      EXPECT_EQ(left <=> right, left.key() <=> right.key()) << left.key() << " vs " << right.key();
      // Equality is checked apart from the ordering, so that the two operators cannot drift apart.
      EXPECT_EQ(left == right, left.key() == right.key()) << left.key() << " vs " << right.key();
    }
  }
}

TEST(RecurrenceMoment, HashesEqualMomentsAlike) {
  // Four moments go in and two of them are equal, so the set must hold three. This needs the hash
  // to agree with equality.
  std::unordered_set<RecurrenceMoment> seen{moment("2025-03-09T07:30"), moment("2025-03-09T07:30"),
                                            moment("2025-03-09T07:31"), moment("2025-03-10T07:30")};
  EXPECT_EQ(seen.size(), 3U);
  // Looks up a moment built from its fields instead of parsed from text; it must hash and compare
  // like the parsed one.
  EXPECT_TRUE(seen.contains(RecurrenceMoment{.day = day("2025-03-09"), .minutes = 450}));
}

// --- JSON -------------------------------------------------------------------------------------------

TEST(RecurrenceJson, WritesOnlyTheKeysItsFrequencyUses) {
  struct Case {
    Recurrence::Draft draft;
    const char* text;
  };
  // The comparison is on exact text, so it also fixes the order of the keys and the lack of
  // spaces. Weekdays drafted as {4, 2} are written as [2,4] because the recurrence holds them
  // normalised. The last weekday of a month is written as n = -1.
  const Case cases[] = {
      {daily("2025-03-09"),
       R"({"frequency":"daily","interval":1,"startDate":"2025-03-09","timeOfDayMinutes":540,"end":{"kind":"never"}})"},
      {endingOn(weekly("2025-03-09", {4, 2}, 2), "2025-12-31"),
       R"({"frequency":"weekly","interval":2,"weekdays":[2,4],"startDate":"2025-03-09","timeOfDayMinutes":540,)"
       R"("end":{"kind":"onDate","date":"2025-12-31"}})"},
      {monthly("2025-01-31"),
       R"({"frequency":"monthly","interval":1,"monthlyMode":{"kind":"dayOfMonth","day":31},"startDate":"2025-01-31",)"
       R"("timeOfDayMinutes":540,"end":{"kind":"never"}})"},
      {monthly("2025-01-31", Mode::nthWeekday(Mode::last, friday), 3),
       R"({"frequency":"monthly","interval":3,"monthlyMode":{"kind":"nthWeekday","n":-1,"weekday":6},)"
       R"("startDate":"2025-01-31","timeOfDayMinutes":540,"end":{"kind":"never"}})"},
      {yearly("2024-02-29", 999),
       R"({"frequency":"yearly","interval":999,"startDate":"2024-02-29","timeOfDayMinutes":540,)"
       R"("end":{"kind":"never"}})"},
  };
  for (const Case& c : cases) {
    Recurrence recurrence = made(c.draft);
    EXPECT_EQ(json::encode(recurrence).value(), c.text);
    // Reading the text back must give an equal recurrence, which shows that leaving out the unused
    // keys loses nothing.
    EXPECT_EQ(json::decode<Recurrence>(c.text).value(), recurrence) << c.text;
  }
}

TEST(RecurrenceJson, ReadsDefaultsAndNormalises) {
  // Only frequency, start date and time of day are required. Interval defaults to 1, the end to
  // never, and the monthly mode comes from the start, here the 15th.
  auto monthlyFromThreeKeys =
      json::decode<Recurrence>(R"({"frequency":"monthly","startDate":"2025-01-15","timeOfDayMinutes":540})");
  ASSERT_TRUE(monthlyFromThreeKeys.has_value()) << monthlyFromThreeKeys.error().message();
  EXPECT_EQ(monthlyFromThreeKeys->interval(), 1);
  EXPECT_TRUE(monthlyFromThreeKeys->weekdays().empty());
  EXPECT_EQ(monthlyFromThreeKeys->monthlyMode(), Mode::dayOfMonth(15));
  EXPECT_EQ(monthlyFromThreeKeys->end(), RecurrenceEnd::never());
  EXPECT_EQ(monthlyFromThreeKeys->preset(), RecurrencePreset::monthly);

  // An explicit null counts the same as an absent key for interval and end, and an unknown key is
  // ignored. Decoding normalises as make does, so the monthly mode is dropped and [6,6,2] becomes
  // {2, 6}.
  auto weeklyWithNulls = json::decode<Recurrence>(
      R"({"frequency":"weekly","interval":null,"weekdays":[6,6,2],"monthlyMode":{"kind":"dayOfMonth","day":3},)"
      R"("startDate":"2025-03-09","timeOfDayMinutes":0,"end":null,"unknown":true})");
  ASSERT_TRUE(weeklyWithNulls.has_value()) << weeklyWithNulls.error().message();
  EXPECT_EQ(*weeklyWithNulls, made(withTime(weekly("2025-03-09", {2, 6}), 0)));
}

TEST(RecurrenceJson, ReportsCorruptDataWhereItIs) {
  struct Case {
    const char* text;
    // The second part is the dotted path to the faulty place, and is empty when the fault concerns
    // the whole object.
    DecodeError error;
  };
  // A bad value is reported at its own path, such as end.kind, but an absent key at the object
  // that should hold it, such as end. Failures of the range checks carry the error's case name and
  // an empty path, because they concern the rule as a whole. The row with interval 1000 and
  // weekday 8 shows that the order of checks from make holds here too.
  const Case cases[] = {
      {R"({"frequency":"monthly","monthlyMode":{"kind":"lastDay"},"startDate":"2025-01-15","timeOfDayMinutes":540})",
       {"unknown monthlyMode kind", "monthlyMode.kind"}},
      {R"({"frequency":"monthly","monthlyMode":{"day":3},"startDate":"2025-01-15","timeOfDayMinutes":540})",
       {"Missing key \"kind\"", "monthlyMode"}},
      {R"({"frequency":"monthly","monthlyMode":{"kind":"nthWeekday","n":2},)"
       R"("startDate":"2025-01-15","timeOfDayMinutes":540})",
       {"Missing key \"weekday\"", "monthlyMode"}},
      {R"({"frequency":"daily","startDate":"2025-01-15","timeOfDayMinutes":540,"end":{"kind":"someday"}})",
       {"unknown end kind", "end.kind"}},
      {R"({"frequency":"daily","startDate":"2025-01-15","timeOfDayMinutes":540,"end":{"kind":"onDate"}})",
       {"Missing key \"date\"", "end"}},
      {R"({"frequency":"daily","startDate":"2025-01-15","timeOfDayMinutes":540,)"
       R"("end":{"kind":"onDate","date":"2025-02-29"}})",
       {"Invalid DayKey value: \"2025-02-29\"", "end.date"}},
      {R"({"frequency":"hourly","startDate":"2025-01-15","timeOfDayMinutes":540})",
       {"Unknown RecurrenceFrequency value: \"hourly\"", "frequency"}},
      {R"({"frequency":"daily","timeOfDayMinutes":540})", {"Missing key \"startDate\"", ""}},
      {R"({"frequency":"daily","startDate":"2025-01-15"})", {"Missing key \"timeOfDayMinutes\"", ""}},
      {R"({"frequency":"daily","interval":1000,"weekdays":[8],"startDate":"2025-01-15","timeOfDayMinutes":540})",
       {"invalid recurrence: intervalOutOfRange", ""}},
      {R"({"frequency":"daily","weekdays":[8],"startDate":"2025-01-15","timeOfDayMinutes":540})",
       {"invalid recurrence: weekdayOutOfRange", ""}},
      {R"({"frequency":"monthly","monthlyMode":{"kind":"nthWeekday","n":5,"weekday":2},)"
       R"("startDate":"2025-01-15","timeOfDayMinutes":540})",
       {"invalid recurrence: ordinalOutOfRange", ""}},
      {R"({"frequency":"monthly","monthlyMode":{"kind":"dayOfMonth","day":0},)"
       R"("startDate":"2025-01-15","timeOfDayMinutes":540})",
       {"invalid recurrence: dayOfMonthOutOfRange", ""}},
      {R"({"frequency":"daily","startDate":"2025-01-15","timeOfDayMinutes":1440})",
       {"invalid recurrence: timeOfDayOutOfRange", ""}},
  };
  for (const Case& c : cases) {
    auto decoded = json::decode<Recurrence>(c.text);
    ASSERT_FALSE(decoded.has_value()) << c.text;
    EXPECT_EQ(decoded.error(), c.error) << c.text;
  }
}

// Looping over allCases brings new enum cases into the round trip without a change here.
TEST(RecurrenceJson, ReadsItsEnumerationsByCaseName) {
  for (RecurrenceFrequency each : allCases<RecurrenceFrequency>) {
    EXPECT_EQ(json::decode<RecurrenceFrequency>(json::encode(each).value()).value(), each);
  }
  for (RecurrencePreset each : allCases<RecurrencePreset>) {
    EXPECT_EQ(json::decode<RecurrencePreset>(json::encode(each).value()).value(), each);
  }
  // The round trips above would pass with any consistent spelling, so these lines pin the actual
  // text, which stored JSON depends on.
  EXPECT_EQ(json::encode(RecurrencePreset::everyTwoWeeks).value(), R"("everyTwoWeeks")");
  EXPECT_EQ(json::encode(RecurrenceFrequency::yearly).value(), R"("yearly")");
  // This name also appears in the decode errors for invalid recurrences, so renaming the case
  // changes those messages.
  EXPECT_EQ(caseName(RecurrenceError::ordinalOutOfRange), "ordinalOutOfRange");
}

}  // namespace
}  // namespace sparefold
