/*
 * Runs the host::ReportCommand reports as JSON and as terminal tables, then its refusals and its
 * chart files. A test builds a PersistedState in memory, wraps it with contextOf and the fixed
 * now, and calls a command. The resulting CommandOutput is parsed by ParsedJson or searched as
 * text in out. Since now and the ledgers are constants read in Berlin time, the expected dates and
 * sums can be worked out by hand, and changing one ledger entry can shift the numbers of several
 * tests.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "sparefold/goals/Allocation.h"
#include "sparefold/goals/Goal.h"
#include "sparefold/host/reports/ReportCommand.h"
#include "sparefold/host/reports/WeeklyChartPicture.h"
#include "tests/host/reports/ReportTestSupport.h"

namespace sparefold {
namespace {

using testing::berlin;
using testing::centsAt;
using testing::contextOf;
using testing::diff;
using testing::elements;
using testing::has;
using testing::idsAt;
using testing::integerAt;
using testing::member;
using testing::ParsedJson;
using testing::textAt;
using testing::utc;

// Wednesday 16 December 2026, 13:00 in Berlin: the week runs from Monday the 14th.
const Instant now = utc(2026, 12, 16, 12);

// This week holds 500 + 1200 + 300 = 2000 cents; last adds 700 in the week of 7 December and old
// 2000 in that of 16 November, 4700 in all. The final argument marks gone as deleted, so its 999
// cents must not turn up in a sum. The entries are not in time order, so a report cannot just
// print them as stored.
documents::PersistedState weeksLedger() {
  return documents::PersistedState{.decisions = {
                                       diff("old", utc(2026, 11, 18, 10), 2000, "books"),
                                       diff("w1", utc(2026, 12, 14, 9), 500, "coffee"),
                                       diff("last", utc(2026, 12, 9, 10), 700),
                                       diff("w2", utc(2026, 12, 15, 18), 1200, "food"),
                                       diff("gone", utc(2026, 12, 15, 10), 999, "coffee", true),
                                       diff("w3", utc(2026, 12, 16, 8), 300, "coffee"),
                                   }};
}

// A plan counts as waiting once its check-in time has passed and can be the next check-in only
// before that. JSON and table are checked against the same state and moment.
TEST(SummaryReport, IsThisWeekWithTheNewestDiffsAndTheNextCheckIn) {
  documents::PersistedState state = weeksLedger();
  // now is 13:00 in Berlin, so later is set for 15:00 and due for 12:59, a minute ago. Both expire
  // after now. The future plan is stored first, so it is the clock and not the position that
  // decides where a plan is shown.
  state.plans = {Plan{.id = "later",
                      .label = "Boots",
                      .plannedCents = Money{9000},
                      .checkInAt = now + 7200,
                      .expiresAt = now + 3 * secondsPerDay},
                 Plan{.id = "due",
                      .label = "Jacket",
                      .plannedCents = Money{5000},
                      .checkInAt = now + -60.0,
                      .expiresAt = now + secondsPerDay}};
  ParsedJson report(host::ReportCommand::summary(contextOf(state, now), true));
  json::Value week = member(report.root(), "week");
  EXPECT_EQ(textAt(week, "firstDay"), "2026-12-14");
  EXPECT_EQ(textAt(week, "lastDay"), "2026-12-20");
  EXPECT_EQ(centsAt(week, "diffCents"), 2000);
  EXPECT_EQ(integerAt(week, "decisionCount"), 3);
  // coffee sums w1 and w3, 500 + 300 = 800, and still stands before food with 1200, so the list
  // does not put the largest amount first.
  std::vector<json::Value> categories = elements(member(week, "byCategory"));
  ASSERT_EQ(categories.size(), 2u);
  EXPECT_EQ(textAt(categories[0], "categoryKey"), "coffee");
  EXPECT_EQ(centsAt(categories[0], "diffCents"), 800);
  EXPECT_EQ(centsAt(categories[1], "diffCents"), 1200);
  // 1 January 2026 is a Thursday, so ISO week 1 begins on Monday 29 December 2025; 14 December
  // 2026 is 50 weeks later, hence 51.
  EXPECT_EQ(integerAt(member(week, "weekKey"), "isoWeek"), 51);
  EXPECT_EQ(idsAt(report.root(), "recentDiffs"), (std::vector<std::string>{"w3", "w2", "w1"}));
  EXPECT_EQ(idsAt(report.root(), "waitingCheckIns"), (std::vector<std::string>{"due"}));
  EXPECT_EQ(textAt(member(report.root(), "nextCheckIn"), "id"), "later");

  std::string table = host::ReportCommand::summary(contextOf(state, now), false).out;
  EXPECT_NE(table.find("2026-12-14 – 2026-12-20: $20.00 kept in 3 Diffs"), std::string::npos) << table;
  EXPECT_NE(table.find("Check-in waiting: Jacket ($50.00), 2026-12-16 12:59, plan due"), std::string::npos) << table;
  EXPECT_NE(table.find("Next check-in: Boots ($90.00), 2026-12-16 15:00, plan later"), std::string::npos) << table;
}

// With nothing logged the week is still reported, with a zero sum, and recentDiffs is an empty
// array, while nextCheckIn is left out. Whoever reads the JSON has to test for that key first.
TEST(SummaryReport, AnEmptyLedgerHasAnEmptyWeekAndNoCheckIn) {
  documents::PersistedState empty;
  ParsedJson report(host::ReportCommand::summary(contextOf(empty, now), true));
  EXPECT_EQ(centsAt(member(report.root(), "week"), "diffCents"), 0);
  EXPECT_TRUE(elements(member(report.root(), "recentDiffs")).empty());
  EXPECT_FALSE(has(report.root(), "nextCheckIn"));
  std::string table = host::ReportCommand::summary(contextOf(empty, now), false).out;
  EXPECT_NE(table.find("$0.00 kept in 0 Diffs"), std::string::npos) << table;
  EXPECT_NE(table.find("No check-in scheduled"), std::string::npos) << table;
}

// The listed decisions and the week total must agree: the three ids are the ones whose amounts add
// up to 2000 cents.
TEST(WeekReport, ListsEveryDiffOfTheWeekNewestFirst) {
  documents::PersistedState state = weeksLedger();
  ParsedJson report(host::ReportCommand::week(contextOf(state, now), true));
  EXPECT_EQ(idsAt(report.root(), "decisions"), (std::vector<std::string>{"w3", "w2", "w1"}));
  EXPECT_EQ(centsAt(member(report.root(), "week"), "diffCents"), 2000);
  std::string table = host::ReportCommand::week(contextOf(state, now), false).out;
  EXPECT_LT(table.find("w3"), table.find("w2"));
  EXPECT_EQ(table.find("gone"), std::string::npos) << "a deleted Diff is listed";
}

// The weeks option limits the list, counted from the newest week, but not the recap. That is why
// the recap checks sit inside the loop and expect the same numbers for 1, 2 and 8.
TEST(HistoryReport, ShowsTheNewestWeeksAndRecapsTheWholeHistory) {
  documents::PersistedState state = weeksLedger();
  struct Case {
    std::int64_t weeks;
    std::vector<std::string> firstDays;
  };
  // Asking for 8 gives three, because weeks without a Diff, such as those of 23 and 30 November,
  // are skipped rather than shown as zero.
  for (const Case& asked : std::vector<Case>{
           {1, {"2026-12-14"}}, {2, {"2026-12-14", "2026-12-07"}}, {8, {"2026-12-14", "2026-12-07", "2026-11-16"}}}) {
    ParsedJson report(host::ReportCommand::history(contextOf(state, now), {.weeks = asked.weeks, .json = true}));
    std::vector<std::string> firstDays;
    for (const json::Value& week : elements(member(report.root(), "weeks"))) {
      firstDays.push_back(textAt(member(week, "week"), "firstDay"));
    }
    EXPECT_EQ(firstDays, asked.firstDays) << asked.weeks;
    json::Value recap = member(report.root(), "recap");
    EXPECT_EQ(integerAt(recap, "weekCount"), 3);
    EXPECT_EQ(integerAt(recap, "decisionCount"), 5);
    EXPECT_EQ(centsAt(recap, "totalKept"), 4700);
  }
  ParsedJson latest(host::ReportCommand::history(contextOf(state, now), {.weeks = 1, .json = true}));
  json::Value week = elements(member(latest.root(), "weeks"))[0];
  EXPECT_EQ(idsAt(week, "decisions"), (std::vector<std::string>{"w3", "w2", "w1"}));
  // 12:00 in Berlin on the week's Monday.
  EXPECT_EQ(member(week, "weekStart").number().value(), utc(2026, 12, 14, 11).secondsSinceReferenceDate);

  // Empty options stand for the defaults, which here reach back at least to the third newest week,
  // since its row is expected.
  std::string table = host::ReportCommand::history(contextOf(state, now), {}).out;
  EXPECT_NE(table.find("2026-11-16 – 2026-11-22      1  $20.00"), std::string::npos) << table;
  EXPECT_NE(table.find("3 weeks, 5 Diffs, $47.00 kept"), std::string::npos) << table;
}

// The calendar day in Berlin decides the year, not the one in UTC: eve and newyear both fall on 31
// December in UTC, yet only eve stays in 2025.
TEST(YearReport, CountsEachDiffInTheYearItWasLoggedIn) {
  // Status and allocated amount vary separately against a fixed target of 1000 cents, because
  // either of them can make a goal count as reached.
  auto goal = [](std::string id, GoalStatus status, std::int64_t allocated) {
    return Goal::restoring({.id = std::move(id),
                            .name = "g",
                            .targetCents = Money{1000},
                            .allocatedCents = Money{allocated},
                            .status = status});
  };
  // 2026 holds newyear, sunday and monday: 200 + 500 + 500 = 1200 cents. The last two have equal
  // amounts on neighbouring days, which tests both the tie for the biggest Diff and the border
  // between two weeks.
  documents::PersistedState state{
      .decisions = {diff("eve", utc(2025, 12, 31, 22, 30), 100),      // 23:30 in Berlin: still 2025
                    diff("newyear", utc(2025, 12, 31, 23, 30), 200),  // 00:30 on 1 January in Berlin
                    diff("sunday", utc(2026, 3, 1, 10), 500), diff("monday", utc(2026, 3, 2, 10), 500),
                    diff("deleted", utc(2026, 3, 3, 10), 9000, std::nullopt, true)},
      .goals = {goal("achieved", GoalStatus::achieved, 0), goal("full", GoalStatus::active, 1000),
                goal("archived", GoalStatus::archived, 1000), goal("half", GoalStatus::active, 500)}};
  ParsedJson year(host::ReportCommand::year(contextOf(state, now), {.year = 2026, .json = true}));
  EXPECT_EQ(integerAt(year.root(), "year"), 2026);
  EXPECT_EQ(centsAt(year.root(), "keptCents"), 1200);
  EXPECT_EQ(integerAt(year.root(), "diffCount"), 3);
  // sunday and monday tie at 500 cents; the earlier one wins.
  EXPECT_EQ(textAt(member(year.root(), "biggest"), "id"), "sunday");
  // achieved counts by its status although nothing is allocated, and full because 1000 cents meet
  // the target. archived is just as full but left out, and half is short at 500.
  EXPECT_EQ(integerAt(year.root(), "goalsReached"), 2);
  std::vector<std::string> firstDays;
  for (const json::Value& week : elements(member(year.root(), "weeks"))) firstDays.push_back(textAt(week, "firstDay"));
  // Oldest week first, the reverse of history. newyear falls on a Thursday whose week began in
  // 2025, so a week listed under a year can start in the year before.
  EXPECT_EQ(firstDays, (std::vector<std::string>{"2025-12-29", "2026-02-23", "2026-03-02"}));

  ParsedJson before(host::ReportCommand::year(contextOf(state, now), {.year = 2025, .json = true}));
  EXPECT_EQ(centsAt(before.root(), "keptCents"), 100);
  // A year without Diffs is not an error: biggest is left out and the list of weeks is empty.
  ParsedJson empty(host::ReportCommand::year(contextOf(state, now), {.year = 2024, .json = true}));
  EXPECT_FALSE(has(empty.root(), "biggest"));
  EXPECT_TRUE(elements(member(empty.root(), "weeks")).empty());
  // Without a year, the current one.
  EXPECT_EQ(integerAt(ParsedJson(host::ReportCommand::year(contextOf(state, now), {.json = true})).root(), "year"),
            2026);

  std::string table = host::ReportCommand::year(contextOf(state, now), {.year = 2026}).out;
  EXPECT_NE(table.find("Kept $12.00 in 3 Diffs"), std::string::npos) << table;
  EXPECT_NE(table.find("Biggest Diff: sunday, $5.00 on 2026-03-01"), std::string::npos) << table;
}

// Six complete weeks of 20 dollars a week credited to a trip, tracked since Monday 2 November.
documents::PersistedState paceLedger() {
  documents::PersistedState state{.trackingStartedAt = utc(2026, 11, 2)};
  // The Diffs fall on Wednesdays from 4 November. In the last two rounds the day is 32 and 39,
  // meant as 2 and 9 December, so the six weeks depend on utc carrying days past the end of a
  // month.
  for (int week = 0; week < 6; ++week) {
    std::string id = "d" + std::to_string(week);
    state.decisions.push_back(diff(id, utc(2026, 11, 4 + 7 * week, 10), 2000));
    state.allocations.push_back(
        Allocation::restoring({.id = "a" + id, .decisionId = id, .goalId = "trip", .amountCents = Money{2000}}));
  }
  state.allocations.push_back(Allocation::restoring({.id = "gift", .goalId = "trip", .amountCents = Money{50000}}));
  auto goal = [](const std::string& id, std::int64_t target, std::int64_t allocated, GoalStatus status) {
    return Goal::restoring(
        {.id = id, .name = id, .targetCents = Money{target}, .allocatedCents = Money{allocated}, .status = status});
  };
  // The allocated amounts are set by hand and do not follow from the allocations above, which add
  // up to 6 * 2000 + 50000 = 62000 cents for trip. The 20 percent expected for it come from 20000
  // of 100000.
  state.goals = {goal("trip", 100000, 20000, GoalStatus::active), goal("bike", 45000, 45000, GoalStatus::achieved),
                 goal("old", 1000, 0, GoalStatus::archived), goal("fresh", 5000, 0, GoalStatus::active)};
  return state;
}

// A forecast needs both money still to go and a pace. bike has nothing left to save and fresh has
// received no credit, so neither gets one.
TEST(GoalsReport, ShowsProgressPaceAndTheDayAGoalIsReached) {
  documents::PersistedState state = paceLedger();
  ParsedJson report(host::ReportCommand::goals(contextOf(state, now), true));
  std::vector<json::Value> goals = elements(member(report.root(), "goals"));
  // ASSERT rather than EXPECT, because the loop below uses the position in goals as an index into
  // expected.
  ASSERT_EQ(goals.size(), 3u) << "the archived goal is not shown";
  struct Expected {
    std::string id;
    std::int64_t percent;
    std::int64_t remaining;
    std::optional<std::pair<std::int64_t, std::string>> forecast;
    std::optional<std::string> projectedDay;
  };
  // The gift has no Diff and so no week: the pace is the median 20 dollars a week, 800 dollars to go
  // is 40 weeks, about 10 months, from 16 December.
  std::vector<Expected> expected{{"trip", 20, 80000, std::pair{10, std::string("months")}, "2027-10-16"},
                                 {"bike", 100, 0, std::nullopt, std::nullopt},
                                 {"fresh", 0, 5000, std::nullopt, std::nullopt}};
  for (std::size_t index = 0; index < goals.size(); ++index) {
    const json::Value& goal = goals[index];
    const Expected& wanted = expected[index];
    EXPECT_EQ(textAt(goal, "id"), wanted.id);
    EXPECT_EQ(integerAt(goal, "percentComplete"), wanted.percent) << wanted.id;
    EXPECT_EQ(centsAt(goal, "remainingCents"), wanted.remaining) << wanted.id;
    EXPECT_EQ(has(goal, "forecast"), wanted.forecast.has_value()) << wanted.id;
    if (wanted.forecast) {
      EXPECT_EQ(integerAt(member(goal, "forecast"), "value"), wanted.forecast->first);
      EXPECT_EQ(textAt(member(goal, "forecast"), "unit"), wanted.forecast->second);
    }
    // The projected day follows the rounded forecast: 16 December plus 10 months is 2027-10-16,
    // while exactly 40 weeks would end on 2027-09-22. Wrapping the value in an optional checks its
    // presence and its content at once.
    EXPECT_EQ(has(goal, "projectedDay") ? std::optional(textAt(goal, "projectedDay")) : std::nullopt,
              wanted.projectedDay);
  }
  // 2000 cents a week times 52; the gift adds nothing.
  EXPECT_EQ(centsAt(report.root(), "annualPaceCents"), 104000);
  EXPECT_EQ(member(report.root(), "trackingStartedAt").number().value(), utc(2026, 11, 2).secondsSinceReferenceDate);

  std::string table = host::ReportCommand::goals(contextOf(state, now), false).out;
  EXPECT_NE(table.find("about 10 months  2027-10-16"), std::string::npos) << table;
  EXPECT_NE(table.find("At your pace you keep $1,040.00 a year"), std::string::npos) << table;
}

// A reached milestone carries the time of the Diff that crossed its threshold, not the time of the
// report.
TEST(MilestonesReport, ReplaysTheLedgerToTheNextMilestones) {
  documents::PersistedState state;
  // Ten Diffs of 1000 cents, one a day from 1 to 10 December. The tenth brings the sum to 10000
  // cents and the count to 10 at the same moment, so two milestones share one Diff and the money
  // one is listed first.
  for (int index = 0; index < 10; ++index) {
    state.decisions.push_back(diff("d" + std::to_string(index), utc(2026, 12, 1 + index, 10), 1000));
  }
  ParsedJson report(host::ReportCommand::milestones(contextOf(state, now), true));
  std::vector<json::Value> reached = elements(member(report.root(), "reached"));
  ASSERT_EQ(reached.size(), 2u);
  EXPECT_EQ(textAt(member(reached[0], "milestone"), "kind"), "kept100");
  EXPECT_EQ(textAt(member(reached[1], "milestone"), "kind"), "tenDecisions");
  EXPECT_EQ(member(reached[1], "occurredAt").number().value(), utc(2026, 12, 10, 10).secondsSinceReferenceDate);
  EXPECT_EQ(textAt(member(report.root(), "nextMoney"), "kind"), "kept500");
  EXPECT_EQ(textAt(member(report.root(), "nextCount"), "kind"), "twentyFiveDecisions");

  std::string table = host::ReportCommand::milestones(contextOf(state, now), false).out;
  EXPECT_NE(table.find("$100 kept  2026-12-10   $100.00"), std::string::npos) << table;
  EXPECT_NE(table.find("Next: $500 kept, now at $100.00 of $500.00"), std::string::npos) << table;
  EXPECT_NE(table.find("Next: 25 Diffs, now at 10 Diffs of 25 Diffs"), std::string::npos) << table;
}

// A refusal leaves out empty and puts a single line naming the option into error. Status 2 goes
// with an option value that is not accepted, 1 with a chart whose folder does not exist.
TEST(ReportCommand, RefusesBadOptionsWithOneLineAndWritesNothing) {
  documents::PersistedState state = weeksLedger();
  host::ReportContext context = contextOf(state, now);
  std::filesystem::path folder = std::filesystem::temp_directory_path() / ("reports-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  struct Case {
    const char* what;
    host::CommandOutput output;
    int status;
    const char* names;
  };
  // The commands run while this list is being built, before the first check, so the look into the
  // folder after the loop covers all of them.
  for (const Case& refused : std::vector<Case>{
           {"no weeks", host::ReportCommand::history(context, {.weeks = 0}), 2, "--weeks"},
           {"a JPEG", host::ReportCommand::history(context, {.chart = folder / "chart.jpg"}), 2, "--chart"},
           {"year 0", host::ReportCommand::year(context, {.year = 0}), 2, "YEAR"},
           {"year 10000", host::ReportCommand::year(context, {.year = 10000}), 2, "YEAR"},
           {"a missing folder", host::ReportCommand::year(context, {.chart = folder / "missing" / "chart.png"}), 1,
            "--chart"},
       }) {
    EXPECT_EQ(refused.output.status, refused.status) << refused.what;
    EXPECT_TRUE(refused.output.out.empty()) << refused.what;
    EXPECT_NE(refused.output.error.find(refused.names), std::string::npos)
        << refused.what << ": " << refused.output.error;
    EXPECT_EQ(std::ranges::count(refused.output.error, '\n'), 1) << refused.what;
  }
  EXPECT_TRUE(std::filesystem::is_empty(folder));
  std::filesystem::remove_all(folder);
}

// The command draws through the writeChart callback of its context, so the real picture writer is
// plugged in here. The report still goes to out, and for history it must remain valid JSON.
TEST(ReportCommand, WritesTheChartBesideTheReport) {
  documents::PersistedState state = weeksLedger();
  std::filesystem::path folder = std::filesystem::temp_directory_path() / ("chart-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  host::ReportContext drawing = contextOf(state, now);
  drawing.writeChart = host::WeeklyChartPicture::write;
  host::CommandOutput history = host::ReportCommand::history(drawing, {.json = true, .chart = folder / "weeks.svg"});
  ASSERT_EQ(history.status, 0) << history.error;
  EXPECT_NO_THROW(ParsedJson{history});
  // No year is given, so the chart is for the current one. The upper-case extension has to be
  // accepted too.
  host::CommandOutput year = host::ReportCommand::year(drawing, {.chart = folder / "year.PNG"});
  ASSERT_EQ(year.status, 0) << year.error;
  // file_size throws when the file is missing, so this also proves that the chart was written
  // under the name asked for.
  EXPECT_GT(std::filesystem::file_size(folder / "weeks.svg"), 0u);
  EXPECT_GT(std::filesystem::file_size(folder / "year.PNG"), 0u);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace sparefold
