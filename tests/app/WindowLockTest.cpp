#include "sparefold/app/WindowLock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "sparefold/host/AppLock.h"
#include "sparefold/host/PasscodeHash.h"

// What the app lock lets the window show, read from the lock file in the data folder as it changes.

namespace sparefold {
namespace {

namespace fs = std::filesystem;
using app::WindowLock;
using Shows = WindowLock::Shows;

class AppWindowLock : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("app-window-lock-" + std::to_string(getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  void writeLock(const std::string& bytes) const { std::ofstream(folder_ / "lock.json", std::ios::binary) << bytes; }
  // The lock as `sparefold lock on` writes it for `passcode`: a new salt each time.
  [[nodiscard]] documents::LockFile lockOn(const std::string& passcode) const {
    auto hash = host::PasscodeHash::make(passcode);
    EXPECT_TRUE(hash) << hash.error();
    documents::LockFile lock{.lockEnabled = true, .hashBase64 = hash.value_or("")};
    writeLock(lock.encode());
    return lock;
  }

  fs::path folder_;
};

// While the lock is on, or its file cannot be told apart from one that is, the window shows no
// amount; an enabled lock without a passcode locks nothing.
TEST_F(AppWindowLock, AWindowNeverUnlockedShowsTheLedgerOnlyWhileTheLockIsOff) {
  const host::LedgerStore store(folder_);
  EXPECT_EQ(WindowLock::shows(store, std::nullopt), Shows::ledger) << "no lock file";
  const struct {
    const char* lockFile;
    Shows shows;
  } cases[] = {
      {R"({"lockEnabled":true,"hashBase64":"c2FsdA=="})", Shows::passcodeAsked},
      {R"({"lockEnabled":false})", Shows::ledger},
      {R"({"lockEnabled":true})", Shows::ledger},
      {"{not json", Shows::unreadableLock},
  };
  for (const auto& c : cases) {
    writeLock(c.lockFile);
    EXPECT_EQ(WindowLock::shows(store, std::nullopt), c.shows) << c.lockFile;
    EXPECT_EQ(WindowLock(folder_).follow(), c.shows) << c.lockFile;
  }
}

TEST_F(AppWindowLock, TheRightPasscodeShowsTheLedger) {
  const documents::LockFile lock = lockOn("2468");
  WindowLock window(folder_);
  EXPECT_EQ(window.follow(), Shows::passcodeAsked);
  ASSERT_EQ(window.asking(), lock);
  EXPECT_FALSE(host::AppLock::opens(lock, "1357"));
  EXPECT_FALSE(host::AppLock::opens(lock, ""));
  ASSERT_TRUE(host::AppLock::opens(lock, "2468"));

  window.opened(lock);
  EXPECT_EQ(window.follow(), Shows::ledger);
  EXPECT_EQ(window.asking(), std::nullopt);
  EXPECT_EQ(window.unlockedWith(), lock);
  EXPECT_EQ(WindowLock::shows(host::LedgerStore(folder_), window.unlockedWith()), Shows::ledger);
}

// After the window was opened, each change to the lock file (and the original put back after it).
TEST_F(AppWindowLock, AChangedLockAsksAgain) {
  const struct {
    const char* name;
    std::function<void(const documents::LockFile& original)> change;
    Shows shows;
    Shows withTheOriginalBack;
  } cases[] = {
      {"sparefold lock on with a new passcode", [&](const auto&) { (void)lockOn("8642"); }, Shows::passcodeAsked,
       Shows::passcodeAsked},
      {"sparefold lock off", [&](const auto&) { writeLock(R"({"lockEnabled":false})"); }, Shows::ledger,
       Shows::passcodeAsked},
      {"damaged", [&](const auto&) { writeLock("{not json"); }, Shows::unreadableLock, Shows::passcodeAsked},
      {"rewritten as it was", [&](const auto& original) { writeLock(original.encode()); }, Shows::ledger,
       Shows::ledger},
  };
  for (const auto& c : cases) {
    const documents::LockFile original = lockOn("2468");
    WindowLock window(folder_);
    window.opened(original);
    ASSERT_EQ(window.follow(), Shows::ledger) << c.name;
    c.change(original);
    EXPECT_EQ(window.follow(), c.shows) << c.name;
    writeLock(original.encode());
    EXPECT_EQ(window.follow(), c.withTheOriginalBack) << c.name;
  }
}

}  // namespace
}  // namespace sparefold
