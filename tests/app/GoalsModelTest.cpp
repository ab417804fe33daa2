#include "sparefold/app/GoalsModel.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "sparefold/app/LedgerPages.h"
#include "tests/documents/StateTestSupport.h"
#include "tests/host/reports/ReportTestSupport.h"

// What the Goals page shows: each goal being saved for, its money and how far along it stands.

namespace sparefold {
namespace {

namespace fs = std::filesystem;
using app::GoalsModel;
using Line = GoalsModel::Line;

const Instant now = testing::utc(2026, 12, 16, 12);

TEST(AppGoalsModel, ShowsTheActiveGoalsOfAFixtureLedger) {
  const fs::path folder = fs::temp_directory_path() / ("app-goals-" + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  std::ofstream(folder / "state.json", std::ios::binary) << testing::stateFixture("native-state.json");
  auto pages = app::LedgerPages::read(folder, now, testing::berlin());
  fs::remove_all(folder);
  ASSERT_TRUE(pages) << pages.error();
  // The achieved goal is left out; 12.85% shows as 12%, rounded down as the faces round it.
  const std::vector<Line>& goals = pages->goals.goals;
  ASSERT_EQ(goals.size(), 2u);
  EXPECT_EQ(goals[0].name, "Kyoto in spring");
  EXPECT_EQ(goals[0].kept, "$441.49");
  EXPECT_EQ(goals[0].target, "$3,200.00");
  EXPECT_EQ(goals[0].percent, "13%");
  EXPECT_DOUBLE_EQ(goals[0].fraction, 44149.0 / 320000.0);
  EXPECT_EQ(goals[0].id, "0B7E4A2C-9D1F-4C3B-8A6E-5F2D1C0B9A01");
  // Only the reference's last component counts, inside the folder's "GoalPhotos".
  EXPECT_EQ(goals[0].photo, folder / "GoalPhotos" / "9C4E2B7A-kyoto.jpg");
  // Its ladder of 25-dollar steps began on Monday 16 November: the week of 14 December is its fifth,
  // asking 5 steps, and 1 + 2 + 3 + 4 + 5 steps are planned so far.
  EXPECT_EQ(goals[0].ladder, "Week 5 of 52: $125.00 this week, $375.00 planned so far, ahead of the plan");
  EXPECT_EQ(goals[1].name, "Emergency fund");
  EXPECT_EQ(goals[1].percent, "12%");
  EXPECT_EQ(goals[1].photo, std::nullopt);
  EXPECT_EQ(goals[1].ladder, std::nullopt);
  // The Diffs not deleted: 17 of them, keeping $532.49.
  EXPECT_EQ(pages->goals.nextMilestones, (std::vector<std::string>{"Next: $1,000 kept, now at $532.49 of $1,000.00",
                                                                   "Next: 25 Diffs, now at 17 Diffs of 25 Diffs"}));
}

struct LadderCase {
  std::int64_t allocatedCents;
  std::string ladder;
};

// A ladder of 1-dollar steps started four weeks before the week of `now`: its fifth week asks $5 and
// 15 steps are planned by its end.
TEST(AppGoalsModel, StatesWhereTheSavedMoneyStandsOnTheLadder) {
  const std::vector<LadderCase> cases{
      {1500, "Week 5 of 52: $5.00 this week, $15.00 planned so far, on plan"},
      {1501, "Week 5 of 52: $5.00 this week, $15.00 planned so far, ahead of the plan"},
      {1499, "Week 5 of 52: $5.00 this week, $15.00 planned so far, not there yet"},
  };
  for (const LadderCase& c : cases) {
    const documents::PersistedState state{
        .goals = {Goal::restoring({.id = "g",
                                   .name = "Bike",
                                   .targetCents = Money{100000},
                                   .allocatedCents = Money{c.allocatedCents},
                                   .weeklyPlan = WeeklyPlan{.stepCents = Money{100},
                                                            .order = WeeklyPlan::Order::startSmall,
                                                            .startedAt = now + -28 * secondsPerDay}})}};
    const GoalsModel model = GoalsModel::of(testing::contextOf(state, now));
    ASSERT_EQ(model.goals.size(), 1u);
    EXPECT_EQ(model.goals[0].ladder, c.ladder) << c.allocatedCents;
  }
}

struct PaceCase {
  std::int64_t targetCents;
  std::string pace;
};

// Five whole weeks, each with one Diff of $10 credited to the goal: a pace of $10 a week.
TEST(AppGoalsModel, StatesThePaceAndTheDayItBringsTheGoalHome) {
  const std::vector<PaceCase> cases{
      {10000, "About 5 weeks to go at your pace, by 2027-01-20"},   // $50 to go
      {19000, "About 4 months to go at your pace, by 2027-04-16"},  // 14 weeks: 3.2 months, rounded up
      {5000, "Reached"},
      {150000, "No forecast yet at your pace"},  // 145 weeks: too far to tell
  };
  for (const PaceCase& c : cases) {
    documents::PersistedState state{.trackingStartedAt = now + -35 * secondsPerDay};
    for (int week = 1; week <= 5; ++week) {
      const std::string id = "d" + std::to_string(week);
      state.decisions.push_back(testing::diff(id, now + -7.0 * week * secondsPerDay, 1000));
      state.allocations.push_back(
          Allocation::restoring({.id = "a" + id, .decisionId = id, .goalId = "g", .amountCents = Money{1000}}));
    }
    state.goals.push_back(Goal::restoring(
        {.id = "g", .name = "Bike", .targetCents = Money{c.targetCents}, .allocatedCents = Money{5000}}));
    const GoalsModel model = GoalsModel::of(testing::contextOf(state, now));
    ASSERT_EQ(model.goals.size(), 1u);
    EXPECT_EQ(model.goals[0].pace, c.pace) << c.targetCents;
  }
}

struct ProgressCase {
  std::int64_t allocatedCents;
  std::int64_t targetCents;
  std::string percent;
  double fraction;
};

TEST(AppGoalsModel, StatesProgressAsTheFacesDo) {
  const std::vector<ProgressCase> cases{
      {29, 100, "29%", 0.29},                          // a whole percentage that falls a hair short in binary
      {999, 1000, "99%", 0.999},                       // never rounded up to done
      {1500, 1000, "100%", 1.0},                       // more than the target fills the bar, no further
      {0, 1000, "0%", 0.0},      {500, 0, "0%", 0.0},  // a target below one cent has no progress to show
  };
  for (const ProgressCase& c : cases) {
    const documents::PersistedState state{.goals = {Goal::restoring({.id = "g",
                                                                     .name = "Bike",
                                                                     .targetCents = Money{c.targetCents},
                                                                     .allocatedCents = Money{c.allocatedCents}})}};
    const GoalsModel model = GoalsModel::of(testing::contextOf(state, now));
    ASSERT_EQ(model.goals.size(), 1u);
    EXPECT_EQ(model.goals[0].percent, c.percent) << c.allocatedCents << " of " << c.targetCents;
    EXPECT_DOUBLE_EQ(model.goals[0].fraction, c.fraction) << c.allocatedCents << " of " << c.targetCents;
  }
}

}  // namespace
}  // namespace sparefold
