/*
 * Tests that take() hands over what begin() read only if the files involved did not change between
 * the two calls. Each test sets up a folder, begins a reading, in one case changes a file, and
 * takes the result. That result has two levels: an empty outer value means the reading was
 * dropped, while the inner one holds either the pages or the error met in reading them.
 */
#include "sparefold/app/FirstReading.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/documents/StateTestSupport.h"

// The window's first reading of the ledger, begun before the window: shown only while every file it
// read is still the one it read.

namespace sparefold {
namespace {

namespace fs = std::filesystem;
using app::FirstReading;

class AppFirstReading : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("app-first-reading-" + std::to_string(getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    write("state.json", testing::stateFixture("native-state.json"));
  }
  void TearDown() override { fs::remove_all(folder_); }

  void write(const std::string& name, const std::string& bytes) const {
    std::ofstream(folder_ / name, std::ios::binary) << bytes;
  }
  // As the store writes: a new file renamed over the old one.
  void replace(const std::string& name, const std::string& bytes) const {
    write(name + ".new", bytes);
    fs::rename(folder_ / (name + ".new"), folder_ / name);
  }

  fs::path folder_;
};

TEST_F(AppFirstReading, StandsWhileNothingChanged) {
  FirstReading reading = FirstReading::begin(folder_);
  auto pages = reading.take();
  ASSERT_TRUE(pages);
  ASSERT_TRUE(*pages) << pages->error();
  EXPECT_FALSE((*pages)->week.planIds.empty());
  EXPECT_FALSE((*pages)->goals.goals.empty());
}

TEST_F(AppFirstReading, AnUnreadableLedgerIsReadAsUnreadable) {
  write("state.json", "{ not a ledger");
  FirstReading reading = FirstReading::begin(folder_);
  auto pages = reading.take();
  ASSERT_TRUE(pages);
  // A broken ledger that has not changed is still a valid reading: the outer value is there and
  // the inner one holds the error.
  EXPECT_FALSE(*pages);
}

TEST_F(AppFirstReading, IsDroppedWhenAFileItReadChangedSinceItBegan) {
  const std::string ledger = testing::stateFixture("native-state.json");
  // The currency and undo files do not exist when the reading begins, so a file that appears must
  // count as a change just as a rewritten or removed one does.
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"the ledger replaced, byte for byte the same", [&] { replace("state.json", ledger); }},
      {"the ledger rewritten in place", [&] { write("state.json", ledger + " "); }},
      {"the ledger removed", [&] { fs::remove(folder_ / "state.json"); }},
      {"a currency chosen", [&] { replace("currency.json", R"({"code":"EUR"})"); }},
      {"an undo step kept", [&] { replace("state.json.undo", "{}"); }},
  };
  for (const auto& [change, make] : changes) {
    SCOPED_TRACE(change);
    // Undoes the previous round's change before the next reading begins; otherwise the round after
    // the removal would start without a ledger.
    replace("state.json", ledger);
    fs::remove(folder_ / "currency.json");
    fs::remove(folder_ / "state.json.undo");
    FirstReading reading = FirstReading::begin(folder_);
    make();
    EXPECT_FALSE(reading.take());
  }
}

}  // namespace
}  // namespace sparefold
