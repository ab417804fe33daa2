/*
 * Tests a plan's life in time: where its check-in window is placed, how snoozing moves it, which
 * state it is in at a given instant, and how it is stored as JSON. The current instant and the
 * calendar are passed in as arguments, so no test depends on the real clock or the machine's zone.
 * Expected times are built with local() as wall-clock times in a zone or with utc() as absolute
 * ones; cases around clock changes often use utc() so that a wrong offset shows. The plan() helper
 * supplies a basic plan whose times and kind each test chooses.
 */
#include "sparefold/plans/Plan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "sparefold/json/Parser.h"
#include "sparefold/json/Writer.h"
#include "sparefold/plans/CheckInSnooze.h"
#include "sparefold/plans/CheckInTiming.h"
#include "sparefold/plans/PlanState.h"
#include "sparefold/plans/ThinkingWait.h"
#include "tests/support/CalendarTestSupport.h"
#include "tests/support/RecurrenceTestSupport.h"

namespace sparefold {

// GoogleTest finds PrintTo by argument-dependent lookup, so these overloads stand in the namespace
// of the types they print. Inside the anonymous namespace below they would not be found, and
// failures would print raw bytes or another fallback.
static void PrintTo(PlanState state, std::ostream* out) { *out << json::encode(state).value(); }
static void PrintTo(CheckInSnooze snooze, std::ostream* out) { *out << json::encode(snooze).value(); }
static void PrintTo(const CheckInTiming::Window& window, std::ostream* out) {
  PrintTo(window.checkInAt, out);
  *out << " until ";
  PrintTo(window.expiresAt, out);
}

namespace {

using testing::calendar;
using testing::utc;

// Lengths in seconds, as doubles that can be added to an Instant. Since day names this constant,
// the date helper further down has to be called as testing::day.
constexpr double hour = 3600;
constexpr double day = 86400;

// Built on first use and then kept for the whole run, so tests and case tables can hold references
// to it.
const UserCalendar& berlin() {
  static const UserCalendar zone = calendar("Europe/Berlin", Weekday::monday);
  return zone;
}

// The instant of a wall-clock time in the calendar's zone.
Instant local(const UserCalendar& zone, int year, int month, int dayOfMonth, int hourOfDay, int minute = 0) {
  return zone.instant(absl::CivilSecond(year, month, dayOfMonth, hourOfDay, minute, 0)).value();
}

// Leaves the optional links and keys unset and takes the two times as given, in either order, so
// that a test can also build a plan that expires before its check-in.
Plan plan(PlanKind kind, Instant checkInAt, Instant expiresAt, std::optional<Instant> answeredAt = std::nullopt) {
  return Plan{.id = "p1",
              .label = "Headphones",
              .plannedCents = Money{12900},
              .checkInAt = checkInAt,
              .expiresAt = expiresAt,
              .answeredAt = answeredAt,
              .kind = kind};
}

// --- States -----------------------------------------------------------------------------------------

TEST(PlanState, FollowsTheFirstRuleThatApplies) {
  const Instant checkIn = utc(2025, 3, 10, 9);
  const Instant expiry = checkIn + 36 * hour;
  struct Case {
    const char* label;
    Plan plan;
    Instant now;
    PlanState state;
  };
  // The rows fix the order of the rules. An answer wins first, even when answeredAt is still ahead
  // of now, as in the row that looks two hours before the check-in at an answer given one hour
  // before it. Next, a planned spend is expired from the expiry instant on; a thinking item does
  // not expire. Only then does a time before the check-in mean scheduled, and the rest is waiting.
  const Case cases[] = {
      {"one second before the check-in", plan(PlanKind::spend, checkIn, expiry), checkIn + -1.0, PlanState::scheduled},
      {"at the check-in itself", plan(PlanKind::spend, checkIn, expiry), checkIn, PlanState::waiting},
      {"one second before the expiry", plan(PlanKind::spend, checkIn, expiry), expiry + -1.0, PlanState::waiting},
      {"a planned spend at the expiry itself", plan(PlanKind::spend, checkIn, expiry), expiry, PlanState::expired},
      {"a thinking item ten days past its expiry", plan(PlanKind::thinking, checkIn, expiry), expiry + 10 * day,
       PlanState::waiting},
      {"answered after the expiry", plan(PlanKind::spend, checkIn, expiry, expiry + hour), expiry + 2 * hour,
       PlanState::answered},
      {"answered before the check-in was due", plan(PlanKind::spend, checkIn, expiry, checkIn + -hour),
       checkIn + -2 * hour, PlanState::answered},
      {"an expiry before the check-in is looked at first", plan(PlanKind::spend, checkIn, checkIn + -hour),
       checkIn + -hour, PlanState::expired},
  };
  for (const Case& c : cases) EXPECT_EQ(PlanState::of(c.plan, c.now), c.state) << c.label;
}

TEST(PlanState, CountsOnlyPendingPlannedSpends) {
  const Instant now = utc(2025, 3, 10, 12);
  // Pending means scheduled or waiting, which the first two rows are. The thinking items are in
  // the same two states, so a count by state alone would give 4.
  const std::vector<Plan> plans{
      plan(PlanKind::spend, now + hour, now + 2 * day),           // scheduled
      plan(PlanKind::spend, now + -hour, now + day),              // waiting
      plan(PlanKind::spend, now + -2 * day, now + -day),          // expired
      plan(PlanKind::spend, now + -hour, now + day, now + -1.0),  // answered
      plan(PlanKind::thinking, now + hour, now + 2 * day),        // scheduled, but thinking
      plan(PlanKind::thinking, now + -2 * day, now + -day),       // waiting, but thinking
  };
  EXPECT_EQ(PlanState::pendingSpendCount(plans, now), 2);
  EXPECT_EQ(PlanState::pendingSpendCount({}, now), 0);
}

// --- Check-in windows ----------------------------------------------------------------------------------

TEST(CheckInTiming, PlacesTheWindowOfANewPlan) {
  const UserCalendar& zone = berlin();
  struct Case {
    const char* label;
    CheckInTiming timing;
    Instant now;
    std::optional<Instant> picked;
    Instant checkInAt;
    // Counted from checkInAt, not from now, so a check-in that is moved takes its expiry along.
    double windowSeconds;
  };
  const Instant june10 = local(zone, 2025, 6, 10, 12);
  // Later today adds 4 elapsed hours: 23:30 before the spring change becomes 04:30, since 02:00 to
  // 03:00 does not exist that night. Tomorrow morning is a wall-clock time instead: 9:00 in Berlin
  // is 07:00 UTC in summer and 08:00 UTC in winter. A picked time earlier than five minutes from
  // now is raised to that floor, and its 72 hours run from the raised time.
  const Case cases[] = {
      {"later today at 22:00 lands at 02:00 the next day", CheckInTiming::laterToday, local(zone, 2025, 6, 10, 22),
       std::nullopt, local(zone, 2025, 6, 11, 2), 36 * hour},
      {"later today counts elapsed hours across the spring change", CheckInTiming::laterToday,
       local(zone, 2025, 3, 29, 23, 30), std::nullopt, local(zone, 2025, 3, 30, 4, 30), 36 * hour},
      {"later today ignores a picked time", CheckInTiming::laterToday, june10, june10 + 9 * day, june10 + 4 * hour,
       36 * hour},
      {"tomorrow morning at 00:30 is the next calendar day", CheckInTiming::tomorrowMorning,
       local(zone, 2025, 6, 10, 0, 30), std::nullopt, local(zone, 2025, 6, 11, 9), 48 * hour},
      {"tomorrow morning over the spring change is 9:00 summer time", CheckInTiming::tomorrowMorning,
       local(zone, 2025, 3, 29, 20), std::nullopt, utc(2025, 3, 30, 7), 48 * hour},
      {"tomorrow morning over the autumn change is 9:00 winter time", CheckInTiming::tomorrowMorning,
       local(zone, 2025, 10, 25, 20), std::nullopt, utc(2025, 10, 26, 8), 48 * hour},
      {"a picked time in the past is five minutes from now", CheckInTiming::pickATime, june10, june10 + -day,
       june10 + 300.0, 72 * hour},
      {"a picked time exactly five minutes ahead stays", CheckInTiming::pickATime, june10, june10 + 300.0,
       june10 + 300.0, 72 * hour},
      {"a later picked time stays", CheckInTiming::pickATime, june10, june10 + 2 * day, june10 + 2 * day, 72 * hour},
      {"no picked time is 10:00 three days later", CheckInTiming::pickATime, june10, std::nullopt,
       local(zone, 2025, 6, 13, 10), 72 * hour},
  };
  for (const Case& c : cases) {
    CheckInTiming::Window expected{.checkInAt = c.checkInAt, .expiresAt = c.checkInAt + c.windowSeconds};
    EXPECT_EQ(c.timing.window(c.now, zone, c.picked), expected) << c.label;
  }
}

TEST(CheckInTiming, DefaultPickIsTenOClockThreeCalendarDaysLater) {
  const UserCalendar& zone = berlin();
  // From one minute before midnight on 28 March, three calendar days lead to 31 March, where 10:00
  // summer time is 08:00 UTC. Adding 72 hours would land at 00:59 on 1 April instead.
  EXPECT_EQ(CheckInTiming::defaultPick(local(zone, 2025, 3, 28, 23, 59), zone), utc(2025, 3, 31, 8));
  EXPECT_EQ(CheckInTiming::defaultPick(local(zone, 2025, 12, 30, 0, 1), zone), local(zone, 2026, 1, 2, 10));
  const Instant now = utc(2025, 3, 10, 12);
  // One second to each side of the five-minute floor: 299 is raised to it and 301 is kept.
  EXPECT_EQ(CheckInTiming::clampedPick(now + 299.0, now), now + CheckInTiming::earliestPick);
  EXPECT_EQ(CheckInTiming::clampedPick(now + 301.0, now), now + 301.0);
}

TEST(CheckInTiming, MovesOnFromADateThatASkippedDayLeavesOut) {
  // Samoa skipped 30 December 2011: "tomorrow" from the 29th is the 31st.
  const UserCalendar apia = calendar("Pacific/Apia");
  const Instant now = local(apia, 2011, 12, 29, 12);
  EXPECT_EQ(CheckInTiming::tomorrowMorning.window(now, apia).checkInAt, local(apia, 2011, 12, 31, 9));
  // The same instant stated in UTC: 9:00 at 14 hours ahead is 19:00 on the day before. The row
  // above converts through the same zone on both sides and could not show a wrong offset.
  EXPECT_EQ(CheckInTiming::tomorrowMorning.window(now, apia).checkInAt, utc(2011, 12, 30, 19));
}

TEST(ThinkingWait, WaitsWholeCalendarDaysThenADay) {
  const UserCalendar& zone = berlin();
  struct Case {
    ThinkingWait wait;
    std::int64_t days;
    Instant checkInAt;
  };
  // So late in the evening, counting days and counting hours differ: one day of waiting ends at
  // 9:00 the next morning, only 10 hours and 15 minutes later. Counting 30 days from 31 January
  // passes the 28 days of February and ends on 2 March.
  const Instant now = local(zone, 2025, 1, 31, 22, 45);
  const Case cases[] = {
      {ThinkingWait::oneDay, 1, local(zone, 2025, 2, 1, 9)},
      {ThinkingWait::threeDays, 3, local(zone, 2025, 2, 3, 9)},
      {ThinkingWait::oneWeek, 7, local(zone, 2025, 2, 7, 9)},
      {ThinkingWait::twoWeeks, 14, local(zone, 2025, 2, 14, 9)},
      {ThinkingWait::oneMonth, 30, local(zone, 2025, 3, 2, 9)},  // 30 days, not a calendar month
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.wait.days(), c.days);
    CheckInTiming::Window expected{.checkInAt = c.checkInAt, .expiresAt = c.checkInAt + day};
    EXPECT_EQ(c.wait.window(now, zone), expected) << c.days;
  }
  // Over the spring change the check-in is still 9:00 local time; the answer window is 24 hours.
  EXPECT_EQ(ThinkingWait::oneDay.window(local(zone, 2025, 3, 29, 10), zone),
            (CheckInTiming::Window{.checkInAt = utc(2025, 3, 30, 7), .expiresAt = utc(2025, 3, 31, 7)}));
}

// --- Snoozing ---------------------------------------------------------------------------------------

TEST(CheckInSnooze, OffersThisEveningOnlyBeforeFive) {
  const UserCalendar& zone = berlin();
  // The vectors are compared element by element, so the order of the choices is fixed as well.
  const std::vector<CheckInSnooze> all{CheckInSnooze::inFifteenMinutes, CheckInSnooze::inOneHour,
                                       CheckInSnooze::thisEvening, CheckInSnooze::tomorrowMorning};
  const std::vector<CheckInSnooze> withoutEvening{CheckInSnooze::inFifteenMinutes, CheckInSnooze::inOneHour,
                                                  CheckInSnooze::tomorrowMorning};
  EXPECT_EQ(CheckInSnooze::offered(local(zone, 2025, 6, 10, 16, 59), zone), all);
  // The limit itself is excluded: 16:59 still offers the evening, 17:00 does not.
  EXPECT_EQ(CheckInSnooze::offered(local(zone, 2025, 6, 10, 17, 0), zone), withoutEvening);
  EXPECT_EQ(CheckInSnooze::offered(local(zone, 2025, 6, 10, 0, 0), zone), all);
  EXPECT_EQ(CheckInSnooze::offered(local(zone, 2025, 6, 10, 23, 59), zone), withoutEvening);
  // The hour is local: 16:30 UTC is already 18:30 in Berlin.
  EXPECT_EQ(CheckInSnooze::offered(utc(2025, 6, 10, 16, 30), zone), withoutEvening);
  // The same instant reads as 16:30 in UTC, before the limit, so only the calendar makes the
  // difference.
  EXPECT_EQ(CheckInSnooze::offered(utc(2025, 6, 10, 16, 30), calendar("UTC")), all);
}

TEST(CheckInSnooze, MovesTheCheckIn) {
  const UserCalendar& zone = berlin();
  struct Case {
    const char* label;
    CheckInSnooze snooze;
    Instant now;
    Instant checkInAt;
  };
  const Instant afternoon = local(zone, 2025, 6, 10, 14, 20);
  // This evening is 18:00 on the local day of now, with no check that it is still ahead: asked at
  // 19:00, it gives a time one hour ago. CheckInSnooze::offered is what leaves the choice out by
  // then. On the day of the spring change, 18:00 is only 16 hours after 01:00, so adding 17 hours
  // would land at 19:00.
  const Case cases[] = {
      {"fifteen minutes", CheckInSnooze::inFifteenMinutes, afternoon, afternoon + 900.0},
      {"one hour", CheckInSnooze::inOneHour, afternoon, afternoon + hour},
      {"this evening", CheckInSnooze::thisEvening, afternoon, local(zone, 2025, 6, 10, 18)},
      {"this evening asked later gives the past 18:00", CheckInSnooze::thisEvening, local(zone, 2025, 6, 10, 19),
       local(zone, 2025, 6, 10, 18)},
      {"this evening on the day of the spring change", CheckInSnooze::thisEvening, local(zone, 2025, 3, 30, 1),
       utc(2025, 3, 30, 16)},
      {"tomorrow morning", CheckInSnooze::tomorrowMorning, afternoon, local(zone, 2025, 6, 11, 9)},
  };
  for (const Case& c : cases) EXPECT_EQ(c.snooze.checkInAt(c.now, zone), c.checkInAt) << c.label;
}

TEST(PlanSnoozed, MovesTheCheckInAndNeverShortensTheWindow) {
  const Instant now = utc(2025, 6, 10, 12);
  // Seven days reach well past one day after the new check-in, so this expiry must stay as it is.
  // The category and template are set to show that snoozing carries them over.
  Plan original = plan(PlanKind::spend, now + -hour, now + 7 * day);
  original.categoryKey = "electronics";
  original.templateId = "t1";

  Plan keepsExpiry = original.snoozed(now + hour);
  EXPECT_EQ(keepsExpiry.checkInAt, now + hour);
  EXPECT_EQ(keepsExpiry.expiresAt, now + 7 * day);
  // Putting the old check-in back into the copy must give the original again, which proves in one
  // comparison that no other field moved.
  Plan unchangedOtherwise = keepsExpiry;
  unchangedOtherwise.checkInAt = original.checkInAt;
  EXPECT_EQ(unchangedOtherwise, original);
  // snoozed returns a new plan and leaves the original untouched: the original is still waiting,
  // while the copy is scheduled again because its check-in lies ahead.
  EXPECT_EQ(PlanState::of(original, now), PlanState::waiting);
  EXPECT_EQ(PlanState::of(keepsExpiry, now), PlanState::scheduled);

  // Here the old expiry would leave only 30 minutes after the new check-in, so it moves to one day
  // after that check-in.
  Plan soonExpiring = plan(PlanKind::spend, now + -hour, now + hour);
  Plan extended = soonExpiring.snoozed(now + 30 * 60.0);
  EXPECT_EQ(extended.checkInAt, now + 30 * 60.0);
  EXPECT_EQ(extended.expiresAt, now + 30 * 60.0 + day);
}

// --- Instants far outside any calendar ----------------------------------------------------------------

TEST(CheckInTimes, FallBackToFixedIntervalsWhereNoCalendarReaches) {
  const UserCalendar inUtc = calendar("UTC");
  // Noon on the last day a calendar can place: 2^63 − 1 seconds after 1970 is 15:30:07 UTC that day.
  const Instant lastNoon = inUtc.instant(absl::CivilSecond(292'277'026'596, 12, 4, 12, 0, 0)).value();
  struct Case {
    const char* label;
    // A reference, so the calendar has to outlive the table: berlin() is static and inUtc is
    // declared before it.
    const UserCalendar& calendar;
    Instant now;
    // Without a local hour the evening is not offered. The noon row has one, 12, and offers it,
    // although 18:00 that day can no longer be placed.
    bool offersThisEvening;
  };
  // Just beyond ±2^63 s (about ±9.2e18) one step of a double is 2048 s, so intervals of an hour or more
  // still move the instant by amounts of their own; at ±1e300 every interval is lost in rounding.
  const Case cases[] = {
      {"far in the future", berlin(), Instant{1e300}, false},
      {"far in the past", berlin(), Instant{-1e300}, false},
      {"just beyond the future edge", berlin(), Instant{9.3e18}, false},
      {"just beyond the past edge", berlin(), Instant{-9.3e18}, false},
      {"placed, but not its later days nor its evening", inUtc, lastNoon, true},
  };
  for (const Case& c : cases) {
    const Instant now = c.now;
    const CheckInTiming::Window tomorrowMorning = CheckInTiming::tomorrowMorning.window(now, c.calendar);
    const CheckInTiming::Window picked = CheckInTiming::pickATime.window(now, c.calendar);
    struct Result {
      std::string what;
      Instant at;
      Instant expected;
    };
    // The fixed intervals stand in for the calendar: one day for tomorrow, three for the default
    // pick, one hour for this evening. The expected values add in the same steps as the code,
    // because rounding depends on it. At 9.3e18, one day rounds to 42 steps of 2048 s and 48 hours
    // to 84, together 126; added at once, the 72 hours would round to 127.
    std::vector<Result> results{
        {"tomorrow morning's check-in", tomorrowMorning.checkInAt, now + day},
        {"tomorrow morning's expiry", tomorrowMorning.expiresAt, now + day + 48 * hour},
        {"the default pick", CheckInTiming::defaultPick(now, c.calendar), now + 3 * day},
        {"pick a time, none picked: check-in", picked.checkInAt, now + 3 * day},
        {"pick a time, none picked: expiry", picked.expiresAt, now + 3 * day + 72 * hour},
        {"snoozed to this evening", CheckInSnooze::thisEvening.checkInAt(now, c.calendar), now + hour},
        {"snoozed to tomorrow morning", CheckInSnooze::tomorrowMorning.checkInAt(now, c.calendar), now + day},
    };
    for (ThinkingWait wait : ThinkingWait::allCases) {
      const CheckInTiming::Window window = wait.window(now, c.calendar);
      // Whole days of 86400 seconds replace the calendar days, and the expiry adds its day to the
      // already rounded check-in.
      const Instant checkInAt = now + static_cast<double>(wait.days()) * day;
      const std::string days = std::to_string(wait.days()) + " days of thinking";
      results.push_back({days + ": check-in", window.checkInAt, checkInAt});
      results.push_back({days + ": expiry", window.expiresAt, checkInAt + day});
    }
    for (const Result& result : results) {
      // Checked apart from the comparison below, so that an infinite or NaN time is reported as
      // such.
      EXPECT_TRUE(std::isfinite(result.at.secondsSinceReferenceDate)) << c.label << ", " << result.what;
      // Compared as seconds after `now` (exact here), which read better than instants past every calendar.
      EXPECT_EQ(result.at - now, result.expected - now) << c.label << ", " << result.what;
    }
    const auto offered = CheckInSnooze::offered(now, c.calendar);
    EXPECT_EQ(std::ranges::find(offered, CheckInSnooze::thisEvening) != offered.end(), c.offersThisEvening) << c.label;
  }
}

// --- Ids and answers -------------------------------------------------------------------------------

TEST(PlanIds, JoinTemplateAndOccurrenceWithAnAtSign) {
  // The parts are joined without escaping, so an "@" inside either one stays as it is and empty
  // parts still give the separator. The last row asks for the same id twice: equal inputs must
  // name the same plan.
  EXPECT_EQ(Plan::generatedId("", ""), "@");
  EXPECT_EQ(Plan::generatedId("gym", "2025-03-09T07:30"), "gym@2025-03-09T07:30");
  EXPECT_EQ(Plan::generatedId("a@b", "@"), "a@b@@");
  EXPECT_EQ(Plan::generatedId("gym", "2025-03-09T07:30"), Plan::generatedId("gym", "2025-03-09T07:30"));
}

TEST(PlanAnswer, PrefersTheUsersChoices) {
  Plan proposing = plan(PlanKind::spend, utc(2025, 6, 10), utc(2025, 6, 11));
  proposing.categoryKey = "food";
  proposing.goalId = "g1";
  Plan proposingNothing = plan(PlanKind::spend, utc(2025, 6, 10), utc(2025, 6, 11));
  using Answer = Plan::ResolvedAnswer;
  // Category and goal are resolved independently: a choice replaces the plan's proposal, and no
  // choice falls back to it. An empty string counts as a choice, so it does not bring "food" or
  // "g1" back. With neither choice nor proposal the result stays empty.
  EXPECT_EQ(proposing.resolvedForAnswer(std::nullopt, std::nullopt), (Answer{"food", "g1"}));
  EXPECT_EQ(proposing.resolvedForAnswer("travel", std::nullopt), (Answer{"travel", "g1"}));
  EXPECT_EQ(proposing.resolvedForAnswer(std::nullopt, "g2"), (Answer{"food", "g2"}));
  EXPECT_EQ(proposing.resolvedForAnswer("", ""), (Answer{"", ""}));
  EXPECT_EQ(proposingNothing.resolvedForAnswer(std::nullopt, std::nullopt), (Answer{std::nullopt, std::nullopt}));
  EXPECT_EQ(proposingNothing.resolvedForAnswer("travel", "g2"), (Answer{"travel", "g2"}));
}

// --- JSON ------------------------------------------------------------------------------------------

TEST(PlanJson, WritesEveryPresentFieldInOrderAndAlwaysTheKind) {
  Plan minimal = plan(PlanKind::spend, Instant{763000123}, Instant{763129600.5});
  // Unset optional fields are left out rather than written as null. Times are plain seconds and
  // keep a decimal point even when whole, as in 763000123.0.
  EXPECT_EQ(json::encode(minimal).value(),
            R"({"id":"p1","label":"Headphones","plannedCents":{"cents":12900},"checkInAt":763000123.0,)"
            R"("expiresAt":763129600.5,"kind":"spend"})");

  Plan occurrence = plan(PlanKind::thinking, Instant{763000123}, Instant{763086400}, Instant{763050000});
  occurrence.decisionId = "d9";
  occurrence.categoryKey = "fitness";
  occurrence.goalId = "g1";
  occurrence.templateId = "gym";
  occurrence.occurrenceKey = "2025-03-09T07:30";
  // Interval and end are not given here, yet the text below has them as 1 and "never". The 450
  // minutes are 07:30, the time in the occurrence key.
  occurrence.recurrence = testing::made({.frequency = RecurrenceFrequency::weekly,
                                         .weekdays = {1},
                                         .startDate = testing::day("2025-03-09"),
                                         .timeOfDayMinutes = 450});
  const std::string text =
      R"({"id":"p1","label":"Headphones","plannedCents":{"cents":12900},"checkInAt":763000123.0,)"
      R"("expiresAt":763086400.0,"answeredAt":763050000.0,"decisionId":"d9","kind":"thinking",)"
      R"("categoryKey":"fitness","goalId":"g1","recurrence":{"frequency":"weekly","interval":1,"weekdays":[1],)"
      R"("startDate":"2025-03-09","timeOfDayMinutes":450,"end":{"kind":"never"}},"templateId":"gym",)"
      R"("occurrenceKey":"2025-03-09T07:30"})";
  // One literal serves both directions, so writing and reading cannot drift apart together
  // unnoticed, as they could in a round trip alone.
  EXPECT_EQ(json::encode(occurrence).value(), text);
  EXPECT_EQ(json::decode<Plan>(text).value(), occurrence);
  EXPECT_EQ(json::decode<Plan>(json::encode(minimal).value()).value(), minimal);
}

TEST(PlanJson, ReadsAMissingKindAsAPlannedSpend) {
  const char* withoutKind =
      R"({"id":"p1","label":"Headphones","plannedCents":{"cents":12900},"checkInAt":763000123,"expiresAt":763129600})";
  const char* withNullKind =
      R"({"id":"p1","label":"Headphones","plannedCents":{"cents":12900},"checkInAt":763000123,"expiresAt":763129600,)"
      R"("kind":null,"answeredAt":null,"host":"ignored"})";
  // Both texts must give the same plan: null is read like a missing key, for kind as for
  // answeredAt, and the unknown key "host" is skipped. The times are written without a decimal
  // point and are still accepted.
  for (const char* text : {withoutKind, withNullKind}) {
    auto decoded = json::decode<Plan>(text);
    ASSERT_TRUE(decoded.has_value()) << decoded.error().message();
    EXPECT_EQ(*decoded, plan(PlanKind::spend, Instant{763000123}, Instant{763129600}));
  }
}

TEST(PlanJson, ReportsWhatCannotBeRead) {
  // Ends in a comma, so each case continues the object and closes it itself.
  const std::string head = R"({"id":"p1","label":"Headphones","plannedCents":{"cents":12900},)";
  struct Case {
    std::string text;
    DecodeError error;
  };
  // The path leads to the value at fault, with nested keys joined by dots. A missing key is
  // reported at the object that lacks it, here the root with its empty path. An interval of 0 is
  // reported at "recurrence" as a whole, since the rule as a unit is refused, while an unknown end
  // kind is named down to "recurrence.end.kind".
  const Case cases[] = {
      {head + R"("checkInAt":763000123,"expiresAt":763129600,"kind":"wishlist"})",
       {"Unknown PlanKind value: \"wishlist\"", "kind"}},
      {head + R"("checkInAt":763000000})", {"Missing key \"expiresAt\"", ""}},
      {head + R"("checkInAt":"soon","expiresAt":763129600})", {"Expected a number but found a string", "checkInAt"}},
      {head + R"("checkInAt":763000123,"expiresAt":763129600,"goalId":7})",
       {"Expected a string but found a number", "goalId"}},
      {head + R"("checkInAt":763000123,"expiresAt":763129600,)"
              R"("recurrence":{"frequency":"daily","interval":0,"startDate":"2025-03-09","timeOfDayMinutes":0}})",
       {"invalid recurrence: intervalOutOfRange", "recurrence"}},
      {head + R"("checkInAt":763000123,"expiresAt":763129600,)"
              R"("recurrence":{"frequency":"daily","startDate":"2025-03-09","timeOfDayMinutes":0,"end":{"kind":"x"}}})",
       {"unknown end kind", "recurrence.end.kind"}},
  };
  for (const Case& c : cases) {
    auto decoded = json::decode<Plan>(c.text);
    // Must stop here on success, because error() may only be read when decoding failed.
    ASSERT_FALSE(decoded.has_value()) << c.text;
    EXPECT_EQ(decoded.error(), c.error) << c.text;
  }
}

TEST(PlanJson, WritesTheChoicesAsTheirCaseNames) {
  std::vector<std::string> names;
  names.reserve(allCases<PlanKind>.size());
  // The names are collected type by type, so the expected list also fixes the order of each
  // allCases. "tomorrowMorning" stands in it twice, once as a timing and once as a snooze: the
  // text does not carry the type, and the reader has to know which one to decode.
  for (PlanKind each : allCases<PlanKind>) names.push_back(json::encode(each).value());
  for (PlanState each : PlanState::allCases) names.push_back(json::encode(each).value());
  for (CheckInTiming each : CheckInTiming::allCases) names.push_back(json::encode(each).value());
  for (ThinkingWait each : ThinkingWait::allCases) names.push_back(json::encode(each).value());
  for (CheckInSnooze each : CheckInSnooze::allCases) names.push_back(json::encode(each).value());
  const std::vector<std::string> expected{
      R"("spend")",     R"("thinking")",    R"("scheduled")",       R"("waiting")",   R"("answered")",
      R"("expired")",   R"("laterToday")",  R"("tomorrowMorning")", R"("pickATime")", R"("oneDay")",
      R"("threeDays")", R"("oneWeek")",     R"("twoWeeks")",        R"("oneMonth")",  R"("inFifteenMinutes")",
      R"("inOneHour")", R"("thisEvening")", R"("tomorrowMorning")"};
  EXPECT_EQ(names, expected);
  EXPECT_EQ(json::decode<ThinkingWait>(R"("twoWeeks")").value(), ThinkingWait::twoWeeks);
  EXPECT_EQ(json::decode<CheckInSnooze>(R"("thisEvening")").value(), CheckInSnooze::thisEvening);
  EXPECT_EQ(json::decode<CheckInTiming>(R"("pickATime")").value(), CheckInTiming::pickATime);
  EXPECT_EQ(json::decode<PlanState>(R"("expired")").value(), PlanState::expired);
  // An unknown name is an error, not replaced by a default choice.
  EXPECT_FALSE(json::decode<CheckInTiming>(R"("nextWeek")").has_value());
}

}  // namespace
}  // namespace sparefold
