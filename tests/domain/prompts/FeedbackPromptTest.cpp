/*
 * Pins down when the app may ask for feedback, how each answer changes what it remembers, when a
 * push fires and how that memory is stored. FeedbackPromptState carries the history and
 * FeedbackPromptContext the situation at one app open; popupDue and pushDue decide from the two.
 * FeedbackPrompt::applying takes an outcome and a state and returns the next state, so the tests
 * chain it to play through months of use. pushFireTime needs no state: it works from a time, a
 * calendar and a list of other times. The last tests write the state as JSON and read it back.
 */
#include "sparefold/prompts/FeedbackPrompt.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "sparefold/json/Parser.h"
#include "sparefold/json/Writer.h"
#include "tests/support/CalendarTestSupport.h"

namespace sparefold {
namespace {

using testing::calendar;
using testing::utc;

// In seconds, because adding a number to an Instant moves it by that many seconds. It measures
// elapsed time: where the clocks change, a calendar day can last 23 or 25 hours.
constexpr double day = 86400;
// A Monday, so the first week ends on Monday 13 January 2025 at 09:00 UTC. The day numbers in the
// pop-up tests count from here.
const Instant installed = utc(2025, 1, 6, 9);

// The remaining fields keep their defaults: no ask, decline or sent feedback yet, and no retry
// pending.
FeedbackPromptState freshState() { return FeedbackPromptState{.installedAt = installed}; }

// A plain home-screen open with enough Diffs, `daysAfterInstall` days after installation.
FeedbackPromptContext homeOpen(double daysAfterInstall, std::int64_t diffs = 5) {
  // Apart from the time, the values leave every condition met, so a test that changes one field
  // sees the effect of that field alone. Five Diffs is exactly the threshold.
  return FeedbackPromptContext{.loggedDiffCount = diffs,
                               .now = installed + daysAfterInstall * day,
                               .onHomeAtOpen = true,
                               .stackedOnOpen = false,
                               .crashPromptShownThisSession = false,
                               .notificationsAllowed = true};
}

// Both thresholds are inclusive: the fifth Diff is enough, and so are 7 × 86400 = 604800 seconds
// since installation, while 604799 are not. The screen conditions must hold as well; one of them
// failing is enough to keep the pop-up away.
TEST(FeedbackPrompt, FirstAskWaitsForFiveDiffsAWeekAndAPlainHomeOpen) {
  struct Case {
    const char* label;
    FeedbackPromptContext context;
    bool due;
  };
  // Takes the context by value, so a row edits its own copy. The generic parameter is needed
  // because each lambda passed in has a type of its own.
  auto with = [](FeedbackPromptContext context, auto change) {
    change(context);
    return context;
  };
  const Case cases[] = {
      {"5 Diffs, 7 days to the second", homeOpen(7), true},
      {"4 Diffs, more than a year on", homeOpen(400, 4), false},
      {"5 Diffs, one second short of 7 days", with(homeOpen(7), [](auto& c) { c.now = c.now + -1; }), false},
      {"opened on another screen", with(homeOpen(30), [](auto& c) { c.onHomeAtOpen = false; }), false},
      {"another sheet already showing", with(homeOpen(30), [](auto& c) { c.stackedOnOpen = true; }), false},
      {"a crash-report prompt this session", with(homeOpen(30), [](auto& c) { c.crashPromptShownThisSession = true; }),
       false},
      {"notifications off do not matter to the pop-up",
       with(homeOpen(30), [](auto& c) { c.notificationsAllowed = false; }), true},
  };
  for (const Case& c : cases) EXPECT_EQ(FeedbackPrompt::popupDue(freshState(), c.context), c.due) << c.label;
}

// The waits are 90 days after an ask, 180 after a first decline and 365 after sent feedback, and
// each is over on its last day, not the day after. Three asks or two declines still hold the
// pop-up back on day 2000, unless a failed send left a retry pending.
TEST(FeedbackPrompt, SpacingAndLimitsBetweenAsks) {
  struct Case {
    const char* label;
    FeedbackPromptState state;
    double daysAfterInstall;
    bool due;
  };
  using State = FeedbackPromptState;
  const Instant day10 = installed + 10 * day;
  // The asks in this table fall on day 10, so the time waited is a row's day minus 10: day 99 is
  // 89 days after the ask and not due, day 100 is 90 days after it and due.
  const State askedOnce{.installedAt = installed, .askCount = 1, .lastAskAt = day10};
  // A decline answers an ask, so both dates are set. On day 189 the 90 days after the ask are long
  // over, and it is the longer wait after the decline that still applies.
  const State declinedOnce{
      .installedAt = installed, .askCount = 1, .lastAskAt = day10, .noThanksCount = 1, .lastNoThanksAt = day10};
  const State sent{.installedAt = installed, .askCount = 1, .lastAskAt = day10, .lastSentAt = day10};
  const State askedThrice{.installedAt = installed, .askCount = 3, .lastAskAt = day10};
  // A pending retry lifts both the waits and the limits. On day 11 the latest ask is one day old
  // and three asks are already made, yet the pop-up is due.
  const Case cases[] = {
      {"89 days after the latest ask", askedOnce, 99, false},
      {"90 days after the latest ask", askedOnce, 100, true},
      {"three asks made", askedThrice, 2000, false},
      {"three asks and a failed send",
       {.installedAt = installed, .askCount = 3, .lastAskAt = day10, .retryPending = true},
       11,
       true},
      {"179 days after the first decline", declinedOnce, 189, false},
      {"180 days after the first decline", declinedOnce, 190, true},
      {"two declines",
       {.installedAt = installed, .askCount = 2, .lastAskAt = day10, .noThanksCount = 2, .lastNoThanksAt = day10},
       2000,
       false},
      {"two declines and a failed send",
       {.installedAt = installed, .noThanksCount = 2, .retryPending = true},
       11,
       true},
      {"364 days after feedback was sent", sent, 374, false},
      {"365 days after feedback was sent", sent, 375, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FeedbackPrompt::popupDue(c.state, homeOpen(c.daysAfterInstall)), c.due) << c.label;
  }
  // The two entry conditions survive a retry. They are tested one at a time: four Diffs on day 30,
  // then five Diffs on day 6.
  const State retrying{.installedAt = installed, .retryPending = true};
  EXPECT_FALSE(FeedbackPrompt::popupDue(retrying, homeOpen(30, 4))) << "a retry still needs five Diffs";
  EXPECT_FALSE(FeedbackPrompt::popupDue(retrying, homeOpen(6))) << "a retry still needs a week since installation";
}

// Plays whole histories through applying instead of setting the fields by hand, so what applying
// records must fit what popupDue reads.
TEST(FeedbackPrompt, AnswersThatStopAsking) {
  struct Step {
    // Counts days since installation. Inside Step this name hides the constant of the same name,
    // which is in seconds.
    double day;
    bool dueBefore;  // the pop-up is due on that day before the answer
    // A plain function pointer, which the lambdas below can fill only because they capture
    // nothing. The time of the answer therefore comes in as the argument.
    FeedbackPromptOutcome (*answer)(Instant);
  };
  struct Case {
    const char* label;
    std::vector<Step> steps;
    double lastDay;  // no pop-up from the last answer through this day
  };
  auto shown = [](Instant at) { return FeedbackPromptOutcome::shown(at); };
  auto declined = [](Instant at) { return FeedbackPromptOutcome::noThanks(at); };
  auto sent = [](Instant at) { return FeedbackPromptOutcome::sent(at); };
  // The second pop-up after a decline on day 7 comes on day 187, 180 days later; ignored asks
  // follow each other after 90 days, on days 7, 97 and 187. A decline or a sending on the day of
  // its pop-up expects false beforehand, because that ask has just been recorded.
  const Case cases[] = {
      {"two declines", {{7, true, shown}, {7, false, declined}, {187, true, shown}, {187, false, declined}}, 5000},
      {"three asks ignored", {{7, true, shown}, {97, true, shown}, {187, true, shown}}, 5000},
      {"feedback sent", {{7, true, shown}, {7, false, sent}}, 7 + 364.99},
  };
  for (const Case& c : cases) {
    FeedbackPromptState state = freshState();
    for (const Step& step : c.steps) {
      const FeedbackPromptContext context = homeOpen(step.day);
      EXPECT_EQ(FeedbackPrompt::popupDue(state, context), step.dueBefore) << c.label << " day " << step.day;
      state = FeedbackPrompt::applying(step.answer(context.now), state);
    }
    // Starts on the day of the last answer and moves in whole days. For sent feedback the bound is
    // 371.99, so the last day tried is 371, which is 364 days after day 7; day 372 would be due
    // again. ASSERT ends the test at the first wrong day instead of reporting thousands.
    for (double later = c.steps.back().day; later <= c.lastDay; later += 1) {
      ASSERT_FALSE(FeedbackPrompt::popupDue(state, homeOpen(later))) << c.label << " day " << later;
    }
  }
}

TEST(FeedbackPrompt, AFailedSendGivesTheAskBackAndAsksAgainAtOnce) {
  FeedbackPromptState state = FeedbackPrompt::applying(FeedbackPromptOutcome::shown(homeOpen(7).now), freshState());
  state = FeedbackPrompt::applying(FeedbackPromptOutcome::shown(homeOpen(100).now), state);
  // Undoes the latest ask. Showing the pop-up on day 100 moved day 7 into priorAskAt, so the
  // failed send can put it back into lastAskAt and lower the count from 2 to 1.
  state = FeedbackPrompt::applying(FeedbackPromptOutcome::sendFailed(), state);
  EXPECT_EQ(state.askCount, 1);
  EXPECT_EQ(state.lastAskAt, homeOpen(7).now);
  EXPECT_TRUE(state.retryPending);
  EXPECT_TRUE(FeedbackPrompt::popupDue(state, homeOpen(101))) << "within 90 days of the earlier ask";
  EXPECT_FALSE(FeedbackPrompt::pushDue(state, homeOpen(101))) << "a retry waits for the pop-up";
  // Showing the pop-up again uses up the retry. The count is back at 2, and on day 102 the normal
  // wait applies, as the latest ask is one day old.
  state = FeedbackPrompt::applying(FeedbackPromptOutcome::shown(homeOpen(101).now), state);
  EXPECT_FALSE(state.retryPending);
  EXPECT_EQ(state.askCount, 2);
  EXPECT_FALSE(FeedbackPrompt::popupDue(state, homeOpen(102)));
}

TEST(FeedbackPrompt, PushOnlyWhileNoneIsScheduledSinceTheLatestAsk) {
  // Sets all three screen conditions against a pop-up at once, so a pushDue that looked at one of
  // them would fail here.
  FeedbackPromptContext elsewhere = homeOpen(30);
  elsewhere.onHomeAtOpen = false;
  elsewhere.stackedOnOpen = true;
  elsewhere.crashPromptShownThisSession = true;
  EXPECT_TRUE(FeedbackPrompt::pushDue(freshState(), elsewhere)) << "the screen does not matter to a push";
  FeedbackPromptContext muted = elsewhere;
  muted.notificationsAllowed = false;
  EXPECT_FALSE(FeedbackPrompt::pushDue(freshState(), muted));
  EXPECT_FALSE(FeedbackPrompt::pushDue(freshState(), homeOpen(30, 4)));

  // The flag set by scheduling does not wear off with time. No ask has been recorded, so there is
  // no wait that could run out, and day 300 is refused just like day 30.
  FeedbackPromptState scheduled = FeedbackPrompt::applying(FeedbackPromptOutcome::pushScheduled(), freshState());
  EXPECT_FALSE(FeedbackPrompt::pushDue(scheduled, homeOpen(30)));
  EXPECT_FALSE(FeedbackPrompt::pushDue(scheduled, homeOpen(300)));
  // A tap counts as an ask on day 31 and clears the flag. From then on the 90-day wait decides:
  // day 120 is too early, day 121 is due.
  FeedbackPromptState tapped = FeedbackPrompt::applying(FeedbackPromptOutcome::pushTapped(homeOpen(31).now), scheduled);
  EXPECT_FALSE(tapped.pushSentEver);
  EXPECT_FALSE(FeedbackPrompt::pushDue(tapped, homeOpen(31 + 89)));
  EXPECT_TRUE(FeedbackPrompt::pushDue(tapped, homeOpen(31 + 90)));
}

TEST(FeedbackPrompt, ApplyingEachOutcome) {
  const Instant earlier = installed + 8 * day;
  const Instant now = installed + 200 * day;
  // One earlier ask and a pending retry are set so that the rows can show the ask moving into
  // priorAskAt and the retry being cleared, or left alone by observing and by scheduling a push.
  FeedbackPromptState before = freshState();
  before.askCount = 1;
  before.lastAskAt = earlier;
  before.retryPending = true;
  struct Case {
    const char* label;
    FeedbackPromptOutcome outcome;
    FeedbackPromptState after;
  };
  // Edits a copy of the starting state. The rows compare whole states, so an outcome that changes
  // a field its row does not name fails too.
  auto changed = [&](auto change) {
    FeedbackPromptState state = before;
    change(state);
    return state;
  };
  // The failed send has no prior ask to return to, so lastAskAt becomes empty and the count goes
  // to 0. Observing needs both thresholds: 50 Diffs on day 6 change nothing, and neither do 4
  // Diffs on day 200.
  const Case cases[] = {
      {"shown", FeedbackPromptOutcome::shown(now), changed([&](auto& s) {
         s.priorAskAt = earlier;
         s.askCount = 2;
         s.lastAskAt = now;
         s.retryPending = false;
         s.pushSentEver = false;
       })},
      {"push tapped", FeedbackPromptOutcome::pushTapped(now), changed([&](auto& s) {
         s.priorAskAt = earlier;
         s.askCount = 2;
         s.lastAskAt = now;
         s.retryPending = false;
         s.pushSentEver = false;
       })},
      {"no thanks", FeedbackPromptOutcome::noThanks(now), changed([&](auto& s) {
         s.noThanksCount = 1;
         s.lastNoThanksAt = now;
         s.retryPending = false;
       })},
      {"sent", FeedbackPromptOutcome::sent(now), changed([&](auto& s) {
         s.lastSentAt = now;
         s.retryPending = false;
       })},
      {"observed, thresholds met", FeedbackPromptOutcome::observed(5, now),
       changed([&](auto& s) { s.eligibleSince = now; })},
      {"observed, 4 Diffs", FeedbackPromptOutcome::observed(4, now), before},
      {"observed, within the first week", FeedbackPromptOutcome::observed(50, installed + 6 * day), before},
      {"send failed", FeedbackPromptOutcome::sendFailed(), changed([&](auto& s) {
         s.askCount = 0;
         s.lastAskAt = std::nullopt;
         s.retryPending = true;
       })},
      {"push scheduled", FeedbackPromptOutcome::pushScheduled(), changed([](auto& s) { s.pushSentEver = true; })},
  };
  for (const Case& c : cases) EXPECT_EQ(FeedbackPrompt::applying(c.outcome, before), c.after) << c.label;

  FeedbackPromptState eligible = FeedbackPrompt::applying(FeedbackPromptOutcome::observed(5, now), freshState());
  EXPECT_EQ(FeedbackPrompt::applying(FeedbackPromptOutcome::observed(9, now + day), eligible).eligibleSince, now)
      << "the first time the thresholds were met stays";
  EXPECT_EQ(FeedbackPrompt::applying(FeedbackPromptOutcome::sendFailed(), freshState()).askCount, 0)
      << "never below zero";
}

// The slots are 10:00 and 17:00 on Saturday and Sunday, local time in the calendar's zone. The
// earliest slot strictly after now is taken that lies at least 24 hours from each of the other
// times, before or after.
TEST(FeedbackPrompt, PushFiresOnTheFirstFreeWeekendSlot) {
  struct Case {
    const char* label;
    const char* zone;
    Weekday firstWeekday;
    Instant now;
    // With Saturday 10:00 and 17:00 in this list, Sunday 10:00 is only 17 hours after the later
    // one and is skipped; Sunday 17:00 is exactly 24 hours after it and is taken.
    std::vector<Instant> others;
    std::optional<Instant> fireAt;
  };
  // The table keeps the layout written for it.
  // clang-format off
  const Case cases[] = {
      {"Saturday noon: that afternoon", "UTC", Weekday::sunday, utc(2025, 6, 7, 12), {}, utc(2025, 6, 7, 17)},
      {"Sunday 18:00: next Saturday morning", "UTC", Weekday::sunday, utc(2025, 6, 8, 18), {}, utc(2025, 6, 14, 10)},
      {"a slot at now itself is past", "UTC", Weekday::sunday, utc(2025, 6, 7, 10), {}, utc(2025, 6, 7, 17)},
      {"Wednesday: Saturday morning", "UTC", Weekday::sunday, utc(2025, 6, 4, 8), {}, utc(2025, 6, 7, 10)},
      {"another at Saturday 09:00 blocks both Saturday slots", "UTC", Weekday::sunday, utc(2025, 6, 6, 12),
       {utc(2025, 6, 7, 9)}, utc(2025, 6, 8, 10)},
      {"another exactly 24 hours before is far enough", "UTC", Weekday::sunday, utc(2025, 6, 6, 12),
       {utc(2025, 6, 7, 10), utc(2025, 6, 7, 17)}, utc(2025, 6, 8, 17)},
      {"another 24 hours minus a second after blocks", "UTC", Weekday::sunday, utc(2025, 6, 6, 12),
       {utc(2025, 6, 8, 9, 59, 59)}, utc(2025, 6, 14, 10)},
      // Local times in the user's zone: 10:00 in Tokyo is 01:00 UTC.
      {"in the user's zone", "Asia/Tokyo", Weekday::sunday, utc(2025, 6, 6, 12), {}, utc(2025, 6, 7, 1)},
      // The clocks go forward on Sunday 30 March: Saturday 10:00 CET to Sunday 10:00 CEST is 23 hours.
      {"spring weekend, Sunday morning", "Europe/Berlin", Weekday::monday, utc(2025, 3, 29, 17), {},
       utc(2025, 3, 30, 8)},
      {"spring weekend, 23 hours after another", "Europe/Berlin", Weekday::monday, utc(2025, 3, 28, 12),
       {utc(2025, 3, 29, 9)}, utc(2025, 3, 30, 15)},
      // The clocks go back on Sunday 26 October: Saturday 10:00 CEST to Sunday 10:00 CET is 25 hours.
      {"autumn weekend, Sunday morning", "Europe/Berlin", Weekday::monday, utc(2025, 10, 25, 16), {},
       utc(2025, 10, 26, 9)},
      {"autumn weekend, 25 hours after another", "Europe/Berlin", Weekday::monday, utc(2025, 10, 24, 12),
       {utc(2025, 10, 25, 8)}, utc(2025, 10, 26, 9)},
      {"New York spring weekend", "America/New_York", Weekday::sunday, utc(2025, 3, 8, 23), {}, utc(2025, 3, 9, 14)},
      {"New York autumn weekend", "America/New_York", Weekday::sunday, utc(2025, 11, 1, 23), {}, utc(2025, 11, 2, 15)},
      // Sunday ends the week of a Monday-first calendar; a weekend is still Saturday and Sunday.
      {"Monday-first, Sunday morning", "UTC", Weekday::monday, utc(2025, 6, 8, 9), {}, utc(2025, 6, 8, 10)},
      {"Monday-first, Sunday evening", "UTC", Weekday::monday, utc(2025, 6, 8, 18), {}, utc(2025, 6, 14, 10)},
      {"Saturday-first, Friday night", "UTC", Weekday::saturday, utc(2025, 6, 6, 23), {}, utc(2025, 6, 7, 10)},
      {"a calendar that cannot place now", "UTC", Weekday::sunday, Instant{-1e300}, {}, std::nullopt},
  };
  // clang-format on
  for (const Case& c : cases) {
    // The distance is elapsed time, not clock time. In the Berlin spring row the other time is
    // 09:00 UTC on Saturday and the Sunday 10:00 slot is 08:00 UTC, 23 hours later and too close,
    // so the push goes to 17:00 CEST, which is 15:00 UTC.
    EXPECT_EQ(FeedbackPrompt::pushFireTime(c.now, calendar(c.zone, c.firstWeekday), c.others), c.fireAt) << c.label;
  }
}

TEST(FeedbackPrompt, NoPushWhenEveryWeekendOfEightWeeksIsTaken) {
  const Instant friday = utc(2025, 6, 6, 12);
  std::vector<Instant> everyHalfDay;
  everyHalfDay.reserve(2 * 60);
  // 120 times, 12 hours apart, run from 6 June 12:00 to 5 August 00:00. Each weekend slot in that
  // span has one of them within six hours, far less than the 24 required.
  for (int half = 0; half < 2 * 60; ++half) everyHalfDay.push_back(friday + half * 43200.0);
  EXPECT_EQ(FeedbackPrompt::pushFireTime(friday, calendar("UTC"), everyHalfDay), std::nullopt);
  // Taken through Friday 1 August: Saturday 2 August is free, 56 days after Saturday 7 June, so only
  // from Sunday 8 June on is it within the search.
  std::vector<Instant> untilAugust(everyHalfDay.begin(), everyHalfDay.begin() + 111);
  // The last of the 111 times is 110 × 12 hours, or 55 days, after the first: Thursday 31 July
  // 12:00. It blocks slots until Friday noon, and Saturday 2 August 10:00 is 46 hours after it, so
  // only the length of the search rules that slot out.
  EXPECT_EQ(FeedbackPrompt::pushFireTime(utc(2025, 6, 7, 18), calendar("UTC"), untilAugust), std::nullopt);
  EXPECT_EQ(FeedbackPrompt::pushFireTime(utc(2025, 6, 8, 18), calendar("UTC"), untilAugust), utc(2025, 8, 2, 10));
}

TEST(FeedbackPrompt, AskNumberAndBeforeName) {
  // Counts are limited to 0 through 3, so 7 is reported as 3 and -4 as 0. The feedback_prompt
  // event accepts "3" as its ask_number and refuses "4".
  const std::pair<std::int64_t, std::int64_t> askNumbers[] = {{0, 0}, {2, 2}, {3, 3}, {7, 3}, {-4, 0}};
  for (auto [count, reported] : askNumbers) EXPECT_EQ(FeedbackPrompt::askNumber(count), reported) << count;
  // Four names pass unchanged and anything else becomes "other". The comparison is exact, so
  // "Home" with a capital does not count as "home".
  const std::pair<const char*, const char*> screens[] = {
      {"home", "home"},   {"add_diff", "add_diff"}, {"settings", "settings"},
      {"other", "other"}, {"reports", "other"},     {"Home", "other"},
      {"", "other"}};
  for (auto [screen, reported] : screens) EXPECT_EQ(FeedbackPrompt::beforeName(screen), reported) << screen;
}

TEST(FeedbackPromptState, StoredFormInWholeSecondsSince1970) {
  // An Instant counts seconds from the start of 2001 in UTC, which is 978307200 seconds after
  // 1970. So 757382400.75 loses its fraction and is stored as 757382400 + 978307200 = 1735689600.
  FeedbackPromptState state{.installedAt = Instant{757382400.75},  // 2025-01-01T00:00:00.75Z
                            .askCount = 2,
                            .lastAskAt = Instant{767382400},
                            .priorAskAt = Instant{760000000},
                            .noThanksCount = 1,
                            .lastNoThanksAt = Instant{-978307200.5},
                            .lastSentAt = std::nullopt,
                            .pushSentEver = true,
                            .eligibleSince = Instant{758000000},
                            .retryPending = false};
  auto text = json::encode(state);
  ASSERT_TRUE(text.has_value()) << text.error().description;
  // The whole text is compared, so the order of the keys is fixed as well. lastSentAt has no value
  // and gets no key at all, not a null.
  EXPECT_EQ(
      *text,
      R"({"installedAt":1735689600,"askCount":2,"lastAskAt":1745689600,"priorAskAt":1738307200,)"
      R"("noThanksCount":1,"lastNoThanksAt":-1,"pushSentEver":true,"eligibleSince":1736307200,"retryPending":false})");
  auto read = json::decode<FeedbackPromptState>(*text);
  ASSERT_TRUE(read.has_value()) << read.error().message();
  // Just two of the times have fractions to lose. Rounding goes down, not towards zero:
  // -978307200.5 is half a second before 1970, is stored as -1 and comes back as -978307201.
  FeedbackPromptState rounded = state;
  rounded.installedAt = Instant{757382400};
  rounded.lastNoThanksAt = Instant{-978307201};
  EXPECT_EQ(*read, rounded);
}

TEST(FeedbackPromptState, MissingKeysTakeTheirDefaults) {
  struct Case {
    const char* text;
    FeedbackPromptState expected;
  };
  // Without installedAt the state starts at 1970, which is -978307200 as an Instant. A null is
  // read like a missing key, and an unknown key such as "theme" is ignored.
  const Case cases[] = {
      {R"({"installedAt":1735689600})", FeedbackPromptState{.installedAt = Instant{757382400}}},
      {R"({})", FeedbackPromptState{.installedAt = Instant{-978307200}}},
      {R"({"installedAt":0,"lastSentAt":null,"theme":"dark","askCount":1})",
       FeedbackPromptState{.installedAt = Instant{-978307200}, .askCount = 1}},
  };
  for (const Case& c : cases) {
    auto read = json::decode<FeedbackPromptState>(c.text);
    ASSERT_TRUE(read.has_value()) << c.text << ": " << read.error().message();
    EXPECT_EQ(*read, c.expected) << c.text;
  }
  // A value of the wrong type is an error, not a missing key: the text "2" is neither converted to
  // a number nor replaced by the default, and the error names the key.
  auto wrongType = json::decode<FeedbackPromptState>(R"({"installedAt":1735689600,"askCount":"2"})");
  ASSERT_FALSE(wrongType.has_value());
  EXPECT_EQ(wrongType.error().codingPath, "askCount");
}

// The largest stored counts round up to 2^63 seconds, which could not be written back: such a text
// is refused, so that every state read can be saved again.
TEST(FeedbackPromptState, ATimeThatCouldNotBeWrittenBackIsNotRead) {
  auto read = json::decode<FeedbackPromptState>(R"({"priorAskAt":9223372036854775807})");
  ASSERT_FALSE(read.has_value());
  EXPECT_EQ(read.error().codingPath, "priorAskAt");
  // Doubles just below 2^63 are 1024 apart, so 2^63 - 1024 = 9223372036854774784 is the largest
  // one that still fits a signed 64-bit count.
  auto largestWritable = json::decode<FeedbackPromptState>(R"({"priorAskAt":9223372036854774784})");
  ASSERT_TRUE(largestWritable.has_value()) << largestWritable.error().message();
  EXPECT_TRUE(json::encode(*largestWritable).has_value());
}

TEST(FeedbackPromptState, ATimeWholeSecondsCannotHoldIsNotWritten) {
  // 1e300 is finite but far outside a signed 64-bit count, and the other two have no whole-second
  // value. Converting such a double to an integer is undefined in C++, so the refusal has to come
  // before the conversion.
  for (double seconds : {1e300, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
    FeedbackPromptState state{.installedAt = installed, .lastAskAt = Instant{seconds}};
    EXPECT_FALSE(json::encode(state).has_value()) << seconds;
  }
}

}  // namespace
}  // namespace sparefold
