/*
 * Reads a ledger folder through ThisWeekModel::read at a fixed time on Berlin's calendar and
 * checks the text the page would show. SetUp leaves the folder empty, so each test first brings it
 * into the state it needs: a full fixture, no folder at all, or a damaged document. The read gives
 * either a whole page or a message, and the damaged cases also check that the folder is unchanged
 * afterwards.
 */
#include "sparefold/app/ThisWeekModel.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/documents/StateTestSupport.h"
#include "tests/host/reports/ReportTestSupport.h"

// What the This Week page shows for a ledger folder, read as the window reads it.

namespace sparefold {
namespace {

namespace fs = std::filesystem;
using app::ThisWeekModel;
using Row = ThisWeekModel::Row;

// A Wednesday in the week of 14 to 20 December. Moving it to another week would change the total,
// the count and the categories.
const Instant now = testing::utc(2026, 12, 16, 12);

class AppThisWeekModel : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("app-this-week-" + std::to_string(getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  // Opening the stream empties the file, so each pass of a loop replaces the document of the one
  // before. The temporary stream closes at the end of the statement, ahead of any read.
  void writeDocument(const std::string& bytes) const {
    std::ofstream(folder_ / "state.json", std::ios::binary) << bytes;
  }
  [[nodiscard]] std::string documentBytes() const {
    std::ifstream file(folder_ / "state.json", std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }
  // Directory order is unspecified, so compare the result directly only where a single name is
  // expected.
  [[nodiscard]] std::vector<std::string> folderNames() const {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_)) {
      names.push_back(entry.path().filename());
    }
    return names;
  }

  fs::path folder_;
};

TEST_F(AppThisWeekModel, ShowsTheWeekOfAFixtureLedger) {
  writeDocument(testing::stateFixture("native-state.json"));
  auto model = ThisWeekModel::read(folder_, now, testing::berlin());
  ASSERT_TRUE(model) << model.error();
  // Made up of $11.00 and $3.50. The bar tab of 12 December belongs to the week before and counts
  // in neither the total nor the number of Diffs.
  EXPECT_EQ(model->total, "$14.50");
  EXPECT_EQ(model->count, "2 Diffs");
  EXPECT_EQ(model->days, "2026-12-14 – 2026-12-20");
  // The dialog offers the goals still being saved for.
  EXPECT_EQ(model->activeGoals, (std::vector<app::LogADiffForm::GoalChoice>{
                                    {.id = "0B7E4A2C-9D1F-4C3B-8A6E-5F2D1C0B9A01", .name = "Kyoto in spring"},
                                    {.id = "1C8F5B3D-0E2A-4D4C-9B7F-6A3E2D1C0B02", .name = "Emergency fund"}}));
  // Coffee stands before groceries with the smaller amount, so the rows do not run from largest to
  // smallest.
  EXPECT_EQ(model->categories,
            (std::vector<app::ThisWeekModel::CategoryRow>{{.tile = {"coffee"}, .amount = "$3.50"},
                                                          {.tile = {"groceries"}, .amount = "$11.00"}}));
  // Newest first and not limited to the week, which is why the bar tab appears here.
  EXPECT_EQ(model->newestDiffs,
            (std::vector<Row>{
                {.title = "Farmers' market", .subtitle = "2026-12-15 · Groceries", .amount = "$11.00"},
                {.title = "Croissant", .subtitle = "2026-12-14 · Coffee", .amount = "$3.50"},
                {.title = "Bar tab", .subtitle = "2026-12-12 · Entertainment", .amount = "$35.00"},
            }));
  // Stops the test on an empty list, where front() and back() would be undefined.
  ASSERT_FALSE(model->checkIns.empty());
  EXPECT_EQ(model->checkIns.front().title, "Winter boots");
  EXPECT_TRUE(model->checkIns.front().subtitle.starts_with("Waiting, ")) << model->checkIns.front().subtitle;
  EXPECT_TRUE(model->checkIns.back().subtitle.starts_with("Next check-in, ")) << model->checkIns.back().subtitle;
  // Every plan of the document, answered ones too, for the links that name one.
  for (const char* id : {"5A6B7C8D-9E0F-4A1B-8C2D-3E4F5A6B7C01", "7C8D9E0F-1A2B-4C3D-8E4F-5A6B7C8D9E03"}) {
    EXPECT_NE(std::ranges::find(model->planIds, id), model->planIds.end()) << id;
  }
}

TEST_F(AppThisWeekModel, AFolderWithoutALedgerShowsAnEmptyWeek) {
  // Removes the folder that SetUp made, so it is missing and not merely empty. That is still a
  // successful read.
  fs::remove_all(folder_);
  auto model = ThisWeekModel::read(folder_, now, testing::berlin());
  ASSERT_TRUE(model) << model.error();
  EXPECT_EQ(model->total, "$0.00");
  EXPECT_EQ(model->count, "0 Diffs");
  EXPECT_TRUE(model->categories.empty());
  EXPECT_TRUE(model->newestDiffs.empty());
  EXPECT_TRUE(model->checkIns.empty());
}

// A document that does not read whole is a reason, never a week made of what could be read, and
// reading it leaves the folder as it was.
TEST_F(AppThisWeekModel, ADamagedLedgerIsAReasonAndNothingIsWritten) {
  // Two kinds of damage: half a document is broken JSON, while the second text is valid JSON whose
  // Diff has a number for its id and none of its other fields.
  std::string damaged = testing::stateFixture("native-state.json");
  damaged.resize(damaged.size() / 2);
  for (const std::string& bytes : {damaged, std::string(R"({"decisions": [{"id": 7}]})")}) {
    writeDocument(bytes);
    auto model = ThisWeekModel::read(folder_, now, testing::berlin());
    ASSERT_FALSE(model) << bytes;
    EXPECT_NE(model.error().find("state.json"), std::string::npos) << model.error();
    EXPECT_EQ(documentBytes(), bytes);
    // A backup or temporary file left behind by the read would show up as a second name.
    EXPECT_EQ(folderNames(), std::vector<std::string>{"state.json"});
  }
}

}  // namespace
}  // namespace sparefold
