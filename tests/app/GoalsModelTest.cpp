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
  EXPECT_EQ(pages->goals.goals, (std::vector<Line>{
                                    {.name = "Kyoto in spring",
                                     .kept = "$441.49",
                                     .target = "$3,200.00",
                                     .percent = "13%",
                                     .fraction = 44149.0 / 320000.0},
                                    {.name = "Emergency fund",
                                     .kept = "$128.50",
                                     .target = "$1,000.00",
                                     .percent = "12%",
                                     .fraction = 12850.0 / 100000.0},
                                }));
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
