/*
 * Runs PreferencesModel against a throwaway ledger folder and suite file, then reads the disk
 * again to see what was written. The fixture builds a new Ledger value for the calls, so what one
 * call leaves for the next lies in files, not in memory. Once the lock is on, that value must also
 * carry the current LockFile, or calls are refused. Refusals are checked by comparing file bytes
 * from before and after. SetUp changes the environment of the whole process, and TearDown has to
 * put it back.
 */
#include "sparefold/app/PreferencesModel.h"

#include <gtest/gtest.h>
#include <stdlib.h>  // NOLINT(modernize-deprecated-headers): setenv() is POSIX's, not <cstdlib>'s
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <string>

#include "sparefold/documents/LockFile.h"
#include "sparefold/documents/preferences/PreferencesSuite.h"
#include "sparefold/host/AppLock.h"
#include "sparefold/host/LedgerStore.h"
#include "sparefold/json/Writer.h"
#include "tests/documents/StateTestSupport.h"
#include "tests/host/reports/ReportTestSupport.h"

// What the Preferences window writes for what was chosen or typed into it, read back from the ledger
// folder and the preferences suite, and what it refuses with nothing written.

namespace sparefold {
namespace {

namespace fs = std::filesystem;
using app::PreferencesModel;
using documents::TextSizePreference;

// Fixed at noon UTC, 13:00 in Berlin, so that results do not depend on the day the tests run.
const Instant now = testing::utc(2026, 12, 16, 12);

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string bytesOf(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class AppPreferencesModel : public ::testing::Test {
 protected:
  // The process id keeps runs side by side apart, and clearing the root first drops what an
  // interrupted run may have left under the same id. The folders have to exist before the streams
  // below open their files, because an ofstream creates no directories. Each stream is a
  // temporary, closed at the end of its statement, so its file is complete before the next step.
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("app-preferences-" + std::to_string(getpid()));
    fs::remove_all(root_);
    fs::create_directories(folder());
    fs::create_directories(root_ / "bin");
    std::ofstream(folder() / "state.json", std::ios::binary) << testing::stateFixture("native-state.json");
    // A key that is not the application's own, there to show that writing a preference keeps what
    // others stored.
    std::ofstream(suite(), std::ios::binary) << R"({"someone.else":"kept"})";
    // The user's service manager stands in as one that cannot be reached: nothing is ever scheduled
    // for the real user, and a reminder is kept without its notifications.
    std::ofstream(root_ / "bin" / "systemctl") << "#!/bin/sh\nexit 1\n";
    // Without the execute permission a search of PATH would pass over the script and could reach
    // the real systemctl in /usr/bin.
    fs::permissions(root_ / "bin" / "systemctl", fs::perms::owner_all);
    remember("PATH", (root_ / "bin").string() + ":/usr/bin:/bin");
    // Configuration written by way of this variable lands under the root and goes away with it.
    remember("XDG_CONFIG_HOME", (root_ / "config").string());
  }
  // The environment outlives the fixture, so a variable that had no value before is unset again,
  // not left behind as an empty string.
  void TearDown() override {
    for (const auto& [name, value] : environment_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
    fs::remove_all(root_);
  }

  // The old value is copied before setenv() runs, which may invalidate the pointer getenv()
  // returned. Call it once per name in a test: a second call would save the first replacement as
  // if it were the original.
  void remember(const std::string& name, const std::string& value) {
    const char* was = getenv(name.c_str());
    environment_[name] = was != nullptr ? std::optional<std::string>(was) : std::nullopt;
    setenv(name.c_str(), value.c_str(), 1);
  }

  [[nodiscard]] fs::path folder() const { return root_ / "data"; }
  // Lies beside the ledger folder, not in it, which is why everything() adds it separately.
  [[nodiscard]] fs::path suite() const { return root_ / "suite.json"; }
  // With no argument this is a window that has not been unlocked. A test that has turned the lock
  // on passes the LockFile it read afterwards.
  [[nodiscard]] PreferencesModel::Ledger ledger(std::optional<documents::LockFile> unlockedWith = std::nullopt) const {
    return {.folder = folder(),
            .preferencesFile = suite(),
            .now = now,
            .calendar = testing::berlin(),
            .unlockedWith = std::move(unlockedWith)};
  }
  // A failed read marks the test as failed but still returns a default page, so the expectations
  // that follow run and report too.
  [[nodiscard]] PreferencesModel::Shown shown(std::optional<documents::LockFile> unlockedWith = std::nullopt) const {
    auto read = PreferencesModel::read(ledger(std::move(unlockedWith)));
    EXPECT_TRUE(read) << read.error().problem;
    return read.value_or(PreferencesModel::Shown{});
  }
  // Loads the file anew at each call, so a test sees what reached the disk.
  [[nodiscard]] documents::PreferencesSuite suiteNow() const {
    auto loaded = documents::PreferencesSuite::load(suite());
    EXPECT_TRUE(loaded);
    return loaded.value_or(documents::PreferencesSuite{});
  }
  // Every file of the folder and the suite, by name, with its bytes.
  [[nodiscard]] std::map<std::string, std::string> everything() const {
    std::map<std::string, std::string> files{{"suite", bytesOf(suite())}};
    for (const fs::directory_entry& entry : fs::directory_iterator(folder())) {
      // Leaving out state.lock means a refused call may create or touch that file and still count
      // as having written nothing.
      if (entry.path().filename() != "state.lock") files[entry.path().filename()] = bytesOf(entry.path());
    }
    return files;
  }
  // Asks the host's own code, not the model under test, and gives the value that ledger() takes as
  // proof of unlocking.
  [[nodiscard]] documents::LockFile lockNow() const {
    auto lock = host::AppLock::read(host::LedgerStore(folder()));
    EXPECT_TRUE(lock);
    return lock.value_or(documents::LockFile{});
  }

  fs::path root_;
  // No value means the variable was not set at all, which differs from set but empty.
  std::map<std::string, std::optional<std::string>> environment_;
};

TEST_F(AppPreferencesModel, WritesTheWidgetsTextSizeAndCountdownKeepingTheSuitesOtherKeys) {
  EXPECT_EQ(shown().textSize, TextSizePreference::standard);
  EXPECT_TRUE(shown().showCountdown);
  // Each size differs from the one in force before it, so a call that wrote nothing would show.
  // Standard is the starting value, and coming last it has to be written back over larger.
  for (TextSizePreference size : {TextSizePreference::largest, TextSizePreference::smaller, TextSizePreference::larger,
                                  TextSizePreference::standard}) {
    ASSERT_TRUE(PreferencesModel::setTextSize(ledger(), size));
    EXPECT_EQ(suiteNow().string("com.sparefold.textSizePreference"), std::string(caseName(size)));
    EXPECT_EQ(shown().textSize, size);
  }
  ASSERT_TRUE(PreferencesModel::setShowCountdown(ledger(), false));
  EXPECT_EQ(suiteNow().boolean("com.sparefold.showCountdownPreference"), false);
  EXPECT_FALSE(shown().showCountdown);
  // Checked at the end, after five writes to the same file.
  EXPECT_EQ(suiteNow().string("someone.else"), "kept");
}

// The lock turned on from the window locks the application at once; the passcode is kept only as
// its hash, and every refusal names the entry it belongs to with nothing written.
TEST_F(AppPreferencesModel, TurnsTheLockOnOnlyForANewPasscodeTypedTwiceAlike) {
  const std::map<std::string, std::string> before = everything();
  // Each entry breaks one rule only: 246 is typed alike twice but has three characters, while 2468
  // and 2469 are long enough and differ in the last digit.
  const struct {
    const char* passcode;
    const char* again;
    std::string_view field;
    const char* problem;
  } refusals[] = {
      {"246", "246", PreferencesModel::newPasscodeField, "must have at least 4 characters"},
      {"2468", "2469", PreferencesModel::againField, "the two entries differ"},
  };
  for (const auto& refusal : refusals) {
    auto refused = PreferencesModel::turnLockOn(ledger(), refusal.passcode, refusal.again);
    ASSERT_FALSE(refused) << refusal.passcode;
    EXPECT_EQ(refused.error(), (PreferencesModel::FieldError{std::string(refusal.field), refusal.problem}));
    EXPECT_EQ(everything(), before) << refusal.passcode;
  }

  ASSERT_TRUE(PreferencesModel::turnLockOn(ledger(), "2468", "2468"));
  const documents::LockFile lock = lockNow();
  EXPECT_TRUE(lock.status().locks());
  EXPECT_EQ(suiteNow().boolean("com.sparefold.lockEnabled"), true);
  EXPECT_EQ(suiteNow().boolean("com.sparefold.isLocked"), true) << "the widgets hide amounts at once";
  // The snapshot takes in the suite as well as the folder, so the typed passcode would be found in
  // either.
  for (const auto& [name, bytes] : everything()) EXPECT_EQ(bytes.find("2468"), std::string::npos) << name;
  // The lock just read has to be passed along, since a read without it is refused from now on.
  EXPECT_TRUE(shown(lock).lockOn);
}

// A window not unlocked with the passcode for the lock as it is now changes nothing, not even the
// widgets' keys.
TEST_F(AppPreferencesModel, ChangesNothingWhileTheLockHidesTheLedger) {
  ASSERT_TRUE(PreferencesModel::turnLockOn(ledger(), "2468", "2468"));
  // Taken after the lock is turned on, because that call writes files itself.
  const std::map<std::string, std::string> before = everything();
  const std::string locked = "Sparefold is locked, so nothing was written";
  EXPECT_EQ(PreferencesModel::read(ledger()).error().problem, locked);
  EXPECT_EQ(PreferencesModel::setTextSize(ledger(), TextSizePreference::largest).error().problem, locked);
  // The passcode is the right one. The refusal comes from the ledger value, which carries no lock,
  // so knowing the passcode does not replace unlocking the window first.
  EXPECT_EQ(PreferencesModel::turnLockOff(ledger(), "2468").error().problem, locked);
  EXPECT_EQ(PreferencesModel::previewCurrency(ledger(), "EUR").error().problem, locked);
  // Three days and 08:00 would both be accepted, which leaves the lock as the only reason to
  // refuse.
  EXPECT_EQ(PreferencesModel::setReminders(ledger(), true, 3, "08:00").error().problem, locked);
  EXPECT_EQ(everything(), before);
}

TEST_F(AppPreferencesModel, ChangesThePasscodeAndTurnsTheLockOffGivenTheLocksPasscode) {
  ASSERT_TRUE(PreferencesModel::turnLockOn(ledger(), "2468", "2468"));
  const documents::LockFile first = lockNow();
  const std::map<std::string, std::string> before = everything();
  const PreferencesModel::FieldError wrong{std::string(PreferencesModel::passcodeField), "is not the lock's passcode"};
  // The new passcode is valid and repeated alike, so only the current one can be at fault. In the
  // next call it is the other way round: 2468 is right, and 97 falls short of four characters.
  EXPECT_EQ(PreferencesModel::changePasscode(ledger(first), "1357", "9753", "9753").error(), wrong);
  EXPECT_EQ(PreferencesModel::changePasscode(ledger(first), "2468", "97", "97").error().field,
            PreferencesModel::newPasscodeField);
  EXPECT_EQ(PreferencesModel::turnLockOff(ledger(first), "1357").error(), wrong);
  EXPECT_EQ(everything(), before);

  ASSERT_TRUE(PreferencesModel::changePasscode(ledger(first), "2468", "9753", "9753"));
  // Read again because the change replaces the lock: the first value no longer unlocks anything,
  // and the calls below need the second.
  const documents::LockFile second = lockNow();
  EXPECT_NE(second, first);
  EXPECT_TRUE(host::AppLock::opens(second, "9753"));
  EXPECT_FALSE(PreferencesModel::read(ledger(first))) << "a window opened with the old passcode is locked again";
  ASSERT_TRUE(PreferencesModel::turnLockOff(ledger(second), "9753"));
  EXPECT_FALSE(lockNow().status().locks());
  EXPECT_EQ(suiteNow().boolean("com.sparefold.isLocked"), false);
  // No lock is passed here, and the read succeeds because the lock no longer hides the ledger.
  EXPECT_FALSE(shown().lockOn);
}

TEST_F(AppPreferencesModel, KeepsTheReminderInTheLedgerAndSaysWhenItsNotificationCannotBeScheduled) {
  const std::string before = bytesOf(folder() / "state.json");
  // Each entry has one bad value beside a good one. 0 and 8 lie just outside the range of 1 to 7
  // days. 24:00 has the right shape but no such hour, and -0:-0 has five characters with the colon
  // in the middle, so checking length and colon alone would let it through.
  const struct {
    std::int64_t everyNDays;
    const char* time;
    std::string_view field;
    const char* problem;
  } refusals[] = {
      {0, "08:00", PreferencesModel::everyField, "must be a number of days from 1 to 7"},
      {8, "08:00", PreferencesModel::everyField, "must be a number of days from 1 to 7"},
      {3, "8 pm", PreferencesModel::timeField, "\"8 pm\" is not a time HH:MM"},
      {3, "24:00", PreferencesModel::timeField, "\"24:00\" is not a time HH:MM"},
      {3, "-0:-0", PreferencesModel::timeField, "\"-0:-0\" is not a time HH:MM"},
  };
  for (const auto& refusal : refusals) {
    auto refused = PreferencesModel::setReminders(ledger(), true, refusal.everyNDays, refusal.time);
    ASSERT_FALSE(refused) << refusal.time;
    EXPECT_EQ(refused.error(), (PreferencesModel::FieldError{std::string(refusal.field), refusal.problem}));
    EXPECT_EQ(bytesOf(folder() / "state.json"), before);
  }

  auto changed = PreferencesModel::setReminders(ledger(), true, 3, "08:15");
  ASSERT_TRUE(changed) << changed.error().problem;
  EXPECT_EQ(changed->schedule.everyNDays(), 3);
  ASSERT_TRUE(changed->notScheduled);
  EXPECT_EQ(changed->notScheduled->field, PreferencesModel::notificationsField);
  const PreferencesModel::Shown reminded = shown();
  EXPECT_TRUE(reminded.remindersOn);
  EXPECT_EQ(reminded.everyNDays, 3);
  EXPECT_EQ(reminded.reminderTime, "08:15");
  EXPECT_FALSE(reminded.notificationsScheduled);
  // Asked for on its own, scheduling has nothing else to keep, so the same failure is now the
  // error of the call.
  EXPECT_EQ(PreferencesModel::scheduleNotifications(ledger(), true).error().field,
            PreferencesModel::notificationsField);
}

// A ledger in yen holding one amount dollars cannot hold a hundredfold.
std::string yenLedgerBeyondDollars() {
  // The smallest amount that overflows when multiplied by 100. The maximum, 9223372036854775807,
  // divided by 100 is 92233720368547758; one more, times 100, gives 9223372036854775900, which is
  // past the maximum.
  const std::int64_t beyond = std::numeric_limits<std::int64_t>::max() / 100 + 1;
  const Instant at{794917800};
  // The fields agree with each other, so the size of the amount is the only obstacle: the
  // difference is the baseline less an actual amount of 0, and 11 March 2026 lies in ISO week 11
  // and in month 2026-03.
  const documents::PersistedState state{
      .decisions = {Decision::restoring({.id = "d1",
                                         .occurredAt = at,
                                         .dayKey = DayKey::parse("2026-03-11").value(),
                                         .weekKey = {.isoYear = 2026, .isoWeek = 11, .firstWeekday = 2},
                                         .monthKey = MonthKey::parse("2026-03").value(),
                                         .kind = DecisionKind::skipped,
                                         .baselineCents = Money{beyond},
                                         .actualCents = Money{0},
                                         .diffCents = Money{beyond},
                                         .baselineSource = BaselineSource::userEstimate})},
      .trackingStartedAt = at,
  };
  return json::encode(state).value();
}

TEST_F(AppPreferencesModel, ChangesTheCurrencyWholeOrNotAtAll) {
  auto unknown = PreferencesModel::previewCurrency(ledger(), "EUX");
  ASSERT_FALSE(unknown);
  EXPECT_EQ(unknown.error().field, PreferencesModel::currencyField);

  // Both files are replaced together, so that the large amount is read as yen. The snapshot
  // follows them, to compare against this ledger and not the one from SetUp.
  std::ofstream(folder() / "currency.json") << R"({"code":"JPY"})";
  std::ofstream(folder() / "state.json", std::ios::binary) << yenLedgerBeyondDollars();
  const std::map<std::string, std::string> before = everything();
  auto refused = PreferencesModel::previewCurrency(ledger(), "USD");
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(),
            (PreferencesModel::FieldError{"currency",
                                          "Diff \"d1\" holds baselineCents 92233720368547759, too large for the minor "
                                          "unit of USD; nothing was changed"}));
  EXPECT_EQ(everything(), before);

  // Lower case is accepted and comes back as KRW. Neither yen nor won has a minor unit in use, so
  // the amount that dollars could not hold needs no hundredfold here.
  auto preview = PreferencesModel::previewCurrency(ledger(), "krw");
  ASSERT_TRUE(preview) << preview.error().problem;
  EXPECT_EQ(preview->from, "JPY");
  EXPECT_EQ(preview->to, "KRW");
  // Takes the preview itself and not a currency code, so a change has to be previewed first.
  ASSERT_TRUE(PreferencesModel::changeCurrency(ledger(), *preview));
  EXPECT_EQ(shown().currency, "KRW");
  EXPECT_TRUE(fs::exists(folder() / "state.json.before-currency-change"));
}

TEST_F(AppPreferencesModel, JoinsAndLeavesTheSharedFolderWithThisMachinesFileWrittenThere) {
  const std::map<std::string, std::string> before = everything();
  // One path does not exist and the other is a regular file; both get the same answer.
  for (const std::string& notAFolder : {(root_ / "nowhere").string(), (folder() / "state.json").string()}) {
    auto refused = PreferencesModel::chooseSyncFolder(ledger(), notAFolder);
    ASSERT_FALSE(refused) << notAFolder;
    EXPECT_EQ(refused.error(), (PreferencesModel::FieldError{"syncFolder", "is not a folder"}));
  }
  // An empty text is refused, unlike the missing value at the end of this test, which leaves the
  // shared folder.
  EXPECT_EQ(PreferencesModel::chooseSyncFolder(ledger(), "").error().field, PreferencesModel::syncFolderField);
  EXPECT_EQ(everything(), before);

  const fs::path shared = root_ / "Sync";
  fs::create_directories(shared);
  ASSERT_TRUE(PreferencesModel::chooseSyncFolder(ledger(), (root_ / "Sync" / ".." / "Sync").string()));
  // The detour through the parent directory is gone from what was stored. The expected path is
  // made canonical too, because the temporary directory may itself be reached through a link.
  EXPECT_EQ(shown().syncFolder, fs::canonical(shared).string());
  // The folder was created empty just above, so whatever is counted here was written by joining.
  const auto files = std::distance(fs::directory_iterator(shared), fs::directory_iterator());
  EXPECT_EQ(files, 1) << "this machine's file, written at once";

  ASSERT_TRUE(PreferencesModel::chooseSyncFolder(ledger(), std::nullopt));
  EXPECT_EQ(shown().syncFolder, std::nullopt);
}

}  // namespace
}  // namespace sparefold
