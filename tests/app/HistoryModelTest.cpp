/*
 * Each test starts from a fresh copy of one fixture ledger in a temporary folder and compares what
 * the models make of it with literal rows, texts and amounts. The helpers read the folder anew at
 * each call, so a check made after a deletion or an Undo sees what is on disk, not what an earlier
 * read left in memory. The clock and the calendar are fixed, which keeps the weeks, the days and
 * the reviewed year the same on whatever day the tests run.
 */
#include "sparefold/app/HistoryModel.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "sparefold/app/DeletedDiff.h"
#include "sparefold/app/LastChange.h"
#include "sparefold/app/LedgerPages.h"
#include "sparefold/app/YearInReviewModel.h"
#include "tests/documents/StateTestSupport.h"
#include "tests/host/reports/ReportTestSupport.h"

// What the History page shows for a ledger folder, read as the window reads it, and a Diff deleted
// from it and brought back by Undo.

namespace sparefold {
namespace {

namespace fs = std::filesystem;
using app::DeletedDiff;
using app::HistoryModel;
using app::LedgerPages;
using app::LogADiffForm;
using Row = HistoryModel::Row;
using Kind = HistoryModel::Row::Kind;

// Noon UTC on a Wednesday is 13:00 in Berlin, so the week of 14 to 20 December is the current one
// and heads the list.
const Instant now = testing::utc(2026, 12, 16, 12);
constexpr const char* lunchOut = "8D1B2C3E-4F5A-4B6C-9D7E-8F9A0B1C2D02";       // credited $7.60 to Kyoto
constexpr const char* impulseBuy = "E6F7A8B9-C0D1-4E2F-9A3B-4C5D6E7F8A06";     // deleted already
constexpr const char* farmersMarket = "F9A0B1C2-D3E4-4F5A-8B6C-8D9E0F1A2B19";  // the newest

class AppHistoryModel : public ::testing::Test {
 protected:
  // The process id keeps test processes that run side by side out of each other's folder. Clearing
  // the folder first also lets a test call this again to start over from the fixture. The stream
  // is a temporary, so the file is flushed and closed before anything reads it.
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("app-history-" + std::to_string(getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    std::ofstream(folder_ / "state.json", std::ios::binary) << testing::stateFixture("native-state.json");
  }
  void TearDown() override { fs::remove_all(folder_); }

  [[nodiscard]] LogADiffForm::Ledger ledger() const {
    return {.folder = folder_, .preferencesFile = folder_ / "suite.json", .now = now, .calendar = testing::berlin()};
  }
  // A file that is not there reads as an empty string.
  [[nodiscard]] std::string bytesOf(const std::string& name) const {
    std::ifstream file(folder_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }
  // Throws where a test would assert: ASSERT_TRUE returns without a value, so it does not compile
  // in a function that returns one.
  [[nodiscard]] LedgerPages pages() const {
    auto read = LedgerPages::read(folder_, now, testing::berlin());
    if (!read) throw std::runtime_error("the ledger does not read: " + read.error());
    return std::move(*read);
  }
  [[nodiscard]] std::vector<Row> rows() const {
    const HistoryModel history = pages().history;
    std::vector<Row> all;
    for (std::size_t index = 0; index < history.size(); ++index) all.push_back(history.row(index));
    return all;
  }

  fs::path folder_;
};

Row week(const char* days, const char* count, const char* kept) {
  return {.kind = Kind::week, .title = days, .subtitle = count, .amount = kept};
}
Row diff(const char* label, const char* subtitle, const char* kept, const char* id) {
  return {.kind = Kind::diff, .title = label, .subtitle = subtitle, .amount = kept, .decisionId = id};
}

TEST_F(AppHistoryModel, ListsEveryWeekNewestFirstEachFollowedByItsDiffsNewestFirst) {
  const std::vector<Row> all = rows();
  // Five weeks and the seventeen Diffs not deleted.
  ASSERT_EQ(all.size(), 22U);
  // Two whole weeks make up the first seven rows: a head with two Diffs, then a head with three.
  // Each head's amount is the sum of the rows below it: 11.00 + 3.50 = 14.50, and 35.00 + 17.00 +
  // 49.01 = 101.01.
  EXPECT_EQ(std::vector<Row>(all.begin(), all.begin() + 7),
            (std::vector<Row>{
                week("2026-12-14 – 2026-12-20", "2 Diffs", "$14.50"),
                diff("Farmers' market", "2026-12-15 · Groceries", "$11.00", farmersMarket),
                diff("Croissant", "2026-12-14 · Coffee", "$3.50", "E8F9A0B1-C2D3-4E4F-9A5B-7C8D9E0F1A18"),
                // The deleted Oat latte of this week is neither listed nor counted.
                week("2026-12-07 – 2026-12-13", "3 Diffs", "$101.01"),
                diff("Bar tab", "2026-12-12 · Entertainment", "$35.00", "D7E8F9A0-B1C2-4D3E-8F4A-6B7C8D9E0F17"),
                diff("Train ticket", "2026-12-10 · Transport", "$17.00", "C6D7E8F9-A0B1-4C2D-9E3F-5A6B7C8D9E16"),
                diff("Desk lamp", "2026-12-08 · Home-office", "$49.01", "B5C6D7E8-F9A0-4B1C-8D2E-4F5A6B7C8D15"),
            }));
  EXPECT_EQ(all.back(), diff("Oat latte", "2026-11-16 · Coffee", "$4.80", "3F2A8C1E-7B4D-4E9A-A1C3-5D6E7F8A9B01"));
  EXPECT_EQ(pages().history.recap(), "5 weeks, 17 Diffs, $532.49 kept");
}

TEST_F(AppHistoryModel, ChartsTheNewestWeeksOldestFirstAsTheTerminalDoes) {
  const LedgerPages read = pages();
  std::vector<std::string> firstDays;
  for (const host::WeeklyChart::Bar& bar : read.history.chart().bars()) firstDays.push_back(bar.firstDay.value());
  EXPECT_EQ(firstDays,
            (std::vector<std::string>{"2026-11-16", "2026-11-23", "2026-11-30", "2026-12-07", "2026-12-14"}));
  // The last bar is the current week, with the same $14.50 in cents that heads the list of rows.
  EXPECT_EQ(read.history.chart().bars().back().kept, Money{1450});
}

TEST_F(AppHistoryModel, ReviewsTheYearWhoseCardIsDueElseTheCurrentOne) {
  const LedgerPages read = pages();
  const app::YearInReviewModel& year = read.history.year();
  EXPECT_EQ(year.title, "2026 in review");
  EXPECT_EQ(year.kept, "$532.49");
  EXPECT_EQ(year.count, "17 Diffs");
  EXPECT_EQ(year.biggest,
            (app::YearInReviewModel::Biggest{.title = "Sneakers", .day = "2026-12-04", .amount = "$119.99"}));
  // The bike, achieved; the active goals hold less than their targets.
  EXPECT_EQ(year.goalsReached, "1 goal reached");
  EXPECT_EQ(year.chart.bars().size(), 5U);

  struct Case {
    Instant at;
    std::int64_t year;
  };
  const documents::PersistedState empty;
  // In January 2027 the year just ended is still the one reviewed; by March it is the running
  // year. With no Diffs the count is still stated, while the biggest one is absent instead of an
  // empty entry.
  for (const Case& c : {Case{testing::utc(2027, 1, 10, 12), 2026}, Case{testing::utc(2027, 3, 1, 12), 2027}}) {
    const host::ReportContext context = testing::contextOf(empty, c.at);
    const app::YearInReviewModel review = app::YearInReviewModel::of(context);
    EXPECT_EQ(review.year, c.year) << c.year;
    EXPECT_EQ(review.count, "0 Diffs");
    EXPECT_EQ(review.biggest, std::nullopt);
  }
}

TEST_F(AppHistoryModel, DeletesADiffWithItsCreditsAndUndoBringsBothBack) {
  const std::string before = bytesOf("state.json");
  EXPECT_EQ(DeletedDiff::remove(ledger(), lunchOut),
            std::string("Deleted Lunch out and its $7.60 credited to Kyoto in spring"));
  const std::vector<Row> all = rows();
  EXPECT_EQ(all.size(), 21U);
  // Of the 21 rows left, the oldest week takes the last five, its head and four Diffs, so its head
  // is at 21 - 5 = 16.
  EXPECT_EQ(all[16], week("2026-11-16 – 2026-11-22", "4 Diffs", "$109.30"));
  // Kyoto held $441.49, and the credit of $7.60 goes with its Diff.
  EXPECT_EQ(pages().goals.goals.front().kept, "$433.89");

  ASSERT_TRUE(app::LastChange::undo(ledger()));
  // Comparing bytes instead of decoded values also catches a document that Undo brought back with
  // other formatting or a lost field.
  EXPECT_EQ(bytesOf("state.json"), before);
  EXPECT_EQ(rows().size(), 22U);
}

TEST_F(AppHistoryModel, RefusesADeletionAndWritesNothing) {
  struct Refusal {
    const char* id;
    const char* lockFile;  // the app lock's file, if the lock came on since the page was shown
    std::string reason;
  };
  const std::vector<Refusal> cases{
      {"gone", nullptr, R"(No Diff has the id "gone")"},
      {impulseBuy, nullptr, std::string("Diff \"") + impulseBuy + "\" is deleted already"},
      {farmersMarket, R"({"lockEnabled":true,"hashBase64":"c2FsdA=="})", "Sparefold is locked, so nothing was written"},
  };
  for (const Refusal& c : cases) {
    // The fixture runs this once per test, so each case calls it again; a lock.json written by one
    // case would otherwise still be there for the next.
    SetUp();
    if (c.lockFile != nullptr) std::ofstream(folder_ / "lock.json", std::ios::binary) << c.lockFile;
    const std::string before = bytesOf("state.json");
    EXPECT_EQ(DeletedDiff::remove(ledger(), c.id), std::unexpected(c.reason)) << c.id;
    EXPECT_EQ(bytesOf("state.json"), before) << c.id;
    // A refusal must not leave an undo step behind, for there is no change it could take back.
    EXPECT_FALSE(fs::exists(folder_ / "state.json.undo")) << c.id;
  }
}

}  // namespace
}  // namespace sparefold
