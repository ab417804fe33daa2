/*
 * Checks the recurring rules of a throwaway ledger folder by writing through RecurringModel and
 * then building the page again from the file. The calls add and end change state.json; shown()
 * reads it, brings a copy in memory up to the fixed time and turns that into rows. Period counts
 * therefore depend on the fixed time as much as on the stored rules. Refused calls are checked by
 * comparing the bytes of the document.
 */
#include "sparefold/app/RecurringModel.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "sparefold/host/LedgerStore.h"
#include "sparefold/host/RecurringCatchUp.h"
#include "tests/documents/StateTestSupport.h"
#include "tests/host/reports/ReportTestSupport.h"

// What the Recurring Diffs page shows of a ledger folder, and the rules it adds and ends there through
// the terminal's own code.

namespace sparefold {
namespace {

namespace fs = std::filesystem;
using app::RecurringModel;
using Row = RecurringModel::Row;

// The period counts expected below hold for this time only.
const Instant now = testing::utc(2026, 12, 16, 12);

class AppRecurringModel : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("app-recurring-" + std::to_string(getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    std::ofstream(folder_ / "state.json", std::ios::binary) << testing::stateFixture("native-state.json");
  }
  void TearDown() override { fs::remove_all(folder_); }

  // SetUp creates no suite.json, so the model works here without a preferences file.
  [[nodiscard]] app::LogADiffForm::Ledger ledger() const {
    return {.folder = folder_, .preferencesFile = folder_ / "suite.json", .now = now, .calendar = testing::berlin()};
  }
  // The page as the window builds it: the ledger brought up to now.
  [[nodiscard]] RecurringModel shown() const {
    auto document = host::LedgerStore(folder_).read();
    EXPECT_TRUE(document) << document.error().message;
    // After a failed read the page is built from an empty state, so the test reports its failure
    // and goes on.
    documents::PersistedState state = document ? document->state : documents::PersistedState{};
    // Has to come before the rows are built, which count the Diffs it adds. Only the local copy
    // changes; nothing is written back.
    host::RecurringCatchUp::apply(state, now, testing::berlin());
    return RecurringModel::of(testing::contextOf(state, now));
  }
  [[nodiscard]] std::string documentBytes() const {
    std::ifstream file(folder_ / "state.json", std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }

  fs::path folder_;
};

// The fixture holds one Diff of each rule, made when it was read before.
TEST_F(AppRecurringModel, ShowsEachRuleWithWhatItKeepsAndHowFarItHasRun) {
  const std::vector<Row> expected{{"6A1C9E0F-3B7D-4C2A-9E51-0D8F7A4B2C11", "Streaming plan", "$6.00 monthly",
                                   "1 of 12 periods", "Active since 2026-11-20", true},
                                  {"B2E47D90-1F3A-4E6C-8D25-7C9A0B3E5F42", "Gym membership", "$20.00 monthly",
                                   "1 of 6 periods", "Active since 2026-12-01", true}};
  EXPECT_EQ(shown().rules, expected);
  EXPECT_EQ(expected.front().name(), "Streaming plan, $6.00 monthly");
}

TEST_F(AppRecurringModel, AddsARuleAndEndsIt) {
  // The row's $15.00 is 40 less 25. No number of periods is given, and the row shows 12.
  auto added = RecurringModel::add(
      ledger(), {.label = "Phone plan", .previous = "40", .now = "25", .every = "weekly", .starts = "2026-12-01"});
  ASSERT_TRUE(added) << added.error().problem;
  const RecurringModel withRule = shown();
  // The fixture's own rules are on the page too, so the new one is looked up by its id. The
  // iterator points into the named page, which has to outlive it.
  auto row = std::ranges::find(withRule.rules, added->id(), &Row::ruleId);
  ASSERT_NE(row, withRule.rules.end());
  // Two weeks have passed since the first of December: two Diffs so far.
  EXPECT_EQ(*row,
            (Row{added->id(), "Phone plan", "$15.00 weekly", "2 of 12 periods", "Active since 2026-12-01", true}));

  auto ended = RecurringModel::end(ledger(), added->id());
  ASSERT_TRUE(ended) << ended.error().problem;
  // This count does not come from shown(), which changed only its own copy of the state.
  EXPECT_EQ(ended->periodsKept, 2);
  const RecurringModel afterEnd = shown();
  // An ended rule stays on the page, so it can still be found there.
  row = std::ranges::find(afterEnd.rules, added->id(), &Row::ruleId);
  EXPECT_EQ(row->status, "Ended");
  EXPECT_FALSE(row->active);
}

TEST_F(AppRecurringModel, RefusalsNameTheirFieldAndWriteNothing) {
  // In the first case the two amounts are also equal, yet the error names previous, so that field
  // is reported ahead of new. Going from 30 to 30 keeps nothing, which is held against new.
  const struct {
    host::RecurringInput rule;
    std::string field;
  } cases[] = {
      {{.label = "Gym", .previous = "0", .now = "0"}, "previous"},
      {{.label = "Gym", .previous = "30", .now = "30"}, "new"},
      {{.label = "Gym", .previous = "30", .now = "x"}, "new"},
      {{.label = "Gym", .previous = "30", .now = "20", .every = "daily"}, "every"},
      {{.label = "Gym", .previous = "30", .now = "20", .periods = "0"}, "periods"},
      {{.label = "Gym", .previous = "30", .now = "20", .starts = "1 December"}, "starts"},
  };
  const std::string before = documentBytes();
  for (const auto& c : cases) {
    auto refused = RecurringModel::add(ledger(), c.rule);
    ASSERT_FALSE(refused) << c.field;
    EXPECT_EQ(refused.error().field, c.field) << refused.error().problem;
    EXPECT_EQ(documentBytes(), before) << c.field;
  }
  const std::string ruleId = "6A1C9E0F-3B7D-4C2A-9E51-0D8F7A4B2C11";
  // Succeeds once, to prepare the loop: ending the same rule again is refused just like an id that
  // does not exist. The snapshot below has to follow this write.
  ASSERT_TRUE(RecurringModel::end(ledger(), ruleId));
  const std::string afterEnd = documentBytes();
  for (const std::string& id : {ruleId, std::string("no-such-rule")}) {
    auto refused = RecurringModel::end(ledger(), id);
    ASSERT_FALSE(refused) << id;
    EXPECT_EQ(refused.error().field, "id") << refused.error().problem;
    EXPECT_EQ(documentBytes(), afterEnd) << id;
  }
}

}  // namespace
}  // namespace sparefold
