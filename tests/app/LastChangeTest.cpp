/*
 * Runs the cycle of logging a Diff and undoing it on a temporary copy of the fixture ledger, and
 * judges the outcome by the raw bytes of the files. The order matters: a save has to come first,
 * since the fixture alone offers nothing to undo, and whatever happens to the folder between the
 * save and the undo decides whether the undo is refused.
 */
#include "sparefold/app/LastChange.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "sparefold/app/LedgerPages.h"
#include "tests/documents/StateTestSupport.h"
#include "tests/host/reports/ReportTestSupport.h"

// The Undo beside the newest Diffs: the last change of the ledger taken back, or refused with nothing
// written.

namespace sparefold {
namespace {

namespace fs = std::filesystem;
using app::LastChange;
using app::LedgerPages;
using app::LogADiffForm;

const Instant now = testing::utc(2026, 12, 16, 12);

class AppLastChange : public ::testing::Test {
 protected:
  // Also called by hand for each refusal, so it has to clear what the case before left in the
  // folder.
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("app-last-change-" + std::to_string(getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    std::ofstream(folder_ / "state.json", std::ios::binary) << testing::stateFixture("native-state.json");
  }
  void TearDown() override { fs::remove_all(folder_); }

  [[nodiscard]] LogADiffForm::Ledger ledger() const {
    return {.folder = folder_, .preferencesFile = folder_ / "suite.json", .now = now, .calendar = testing::berlin()};
  }
  [[nodiscard]] std::string bytesOf(const std::string& name) const {
    std::ifstream file(folder_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }
  [[nodiscard]] LedgerPages pages() const {
    auto read = LedgerPages::read(folder_, now, testing::berlin());
    if (!read) throw std::runtime_error("the ledger does not read: " + read.error());
    return std::move(*read);
  }

  fs::path folder_;
};

TEST_F(AppLastChange, TakesBackTheDiffLoggedInTheWindowOnce) {
  const std::string before = bytesOf("state.json");
  // The folder holds only state.json so far, and a ledger without a recorded change offers no
  // Undo.
  EXPECT_FALSE(pages().undoable);
  // The extra parentheses keep the commas inside the braces from splitting the macro's argument.
  ASSERT_TRUE((LogADiffForm{.amount = "7.25", .label = "Skipped lunch"}.save(ledger())));
  EXPECT_TRUE(pages().undoable);
  // The week stood at $14.50, and the new Diff keeps all of its $7.25.
  EXPECT_EQ(pages().week.total, "$21.75");

  ASSERT_TRUE(LastChange::undo(ledger()));
  EXPECT_EQ(bytesOf("state.json"), before);
  EXPECT_FALSE(pages().undoable);
  EXPECT_EQ(pages().week.total, "$14.50");
  // One change can be undone, not the one before it.
  EXPECT_EQ(LastChange::undo(ledger()), std::unexpected(std::string("There is no change to undo")));
  EXPECT_EQ(bytesOf("state.json"), before);
}

struct Refusal {
  const char* what;
  const char* otherLedger;  // what another program wrote over the ledger since, if anything
  const char* lockFile;     // the app lock's file, if the lock was turned on since
  std::string reason;
};

TEST_F(AppLastChange, RefusesAndWritesNothing) {
  const std::vector<Refusal> cases{
      {"replaced since", R"({"decisions":[]})", nullptr,
       "The ledger was replaced since sparefold's last change, which is no longer undone; nothing was written"},
      {"locked since", nullptr, R"({"lockEnabled":true,"hashBase64":"c2FsdA=="})",
       "Sparefold is locked, so nothing was written"},
  };
  for (const Refusal& c : cases) {
    SetUp();
    ASSERT_TRUE((LogADiffForm{.amount = "7.25", .label = "Skipped lunch"}.save(ledger()))) << c.what;
    // Opening the file for writing empties it first, so the other document replaces the whole
    // ledger.
    if (c.otherLedger != nullptr) std::ofstream(folder_ / "state.json", std::ios::binary) << c.otherLedger;
    if (c.lockFile != nullptr) std::ofstream(folder_ / "lock.json", std::ios::binary) << c.lockFile;
    // Both files are read after the case has changed the folder, so the undo is held to the state
    // it found: a replaced ledger must stay as the other program wrote it, and the undo step must
    // outlast the refusal.
    const std::string document = bytesOf("state.json");
    const std::string step = bytesOf("state.json.undo");
    EXPECT_EQ(LastChange::undo(ledger()), std::unexpected(c.reason)) << c.what;
    EXPECT_EQ(bytesOf("state.json"), document) << c.what;
    EXPECT_EQ(bytesOf("state.json.undo"), step) << c.what;
  }
}

}  // namespace
}  // namespace sparefold
