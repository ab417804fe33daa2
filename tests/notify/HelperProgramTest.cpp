// The helper program as a launch job starts it: what it does alone, and what it hands over to the
// desktop program, which here is a stand-in beside it that records the arguments it was given.
#include <glib.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "sparefold/Version.h"
#include "sparefold/platform/Handles.h"

namespace sparefold::notify {
namespace {

namespace fs = std::filesystem;

// A file that does not exist reads as "", so a log nobody wrote compares equal to no calls.
std::string read(const fs::path& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

void writeExecutable(const fs::path& path, const std::string& text) {
  // The unnamed stream closes at the end of this statement; Linux refuses to execute a file that
  // is still open for writing.
  std::ofstream(path) << text;
  fs::permissions(path, fs::perms::owner_all);
}

// The time that --fire-ms takes, in milliseconds since the epoch. Negative seconds lie in the
// past: -43300 is 100 seconds more than twelve hours ago.
std::string dueInSeconds(long seconds) {
  auto due = std::chrono::system_clock::now().time_since_epoch() + std::chrono::seconds(seconds);
  return std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(due).count());
}

struct Finished {
  int exitStatus;
  std::string output;
};

const std::string legend =
    "(authorization: 0 notDetermined, 1 denied, 2 authorized, 3 provisional; alertStyle: 0 none, 1 banner, "
    "2 alert; setting: 0 notSupported, 1 disabled, 2 enabled)\n";

// A copy of the helper in a folder of the test's own, a desktop program beside it that records
// its arguments, and a recording systemctl first on PATH.
class HelperProgram : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs that run at the same time out of each other's folders.
    // Leftovers go first, since copy_file fails when its target exists.
    folder_ = fs::path(testing::TempDir()) / ("helper-program-" + std::to_string(getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "bin");
    fs::create_directories(folder_ / "path");
    // The helper is copied because it takes the desktop program from its own folder; beside the
    // built helper it could start the real one.
    fs::copy_file(HELPER_PROGRAM, helper());
    // The leading "desktop" line tells a start without arguments from no start at all, and an
    // empty argument shows as an empty line. A single > keeps the last run only.
    writeExecutable(desktopProgram(), "#!/bin/sh\nprintf '%s\\n' desktop \"$@\" >'" + desktopLog().string() + "'\n");
    // Here >> adds one line a call, so a second, unexpected call shows up in the comparison.
    writeExecutable(folder_ / "path" / "systemctl",
                    "#!/bin/sh\nprintf '%s\\n' \"$*\" >>'" + (folder_ / "systemctl.log").string() + "'\n");
    savedPath_ = std::getenv("PATH");
    // Put in front of the old PATH, so the recording systemctl is found before a real one, which
    // would act on the user's own units.
    setenv("PATH", ((folder_ / "path").string() + ":" + savedPath_).c_str(), 1);
    const char* configured = std::getenv("XDG_CONFIG_HOME");
    // Unset and empty are kept apart, so that TearDown can take the variable away again where
    // there was none.
    savedConfig_ = configured != nullptr ? std::optional<std::string>(configured) : std::nullopt;
    setenv("XDG_CONFIG_HOME", (folder_ / "config").c_str(), 1);
    fs::create_directories(units());
  }

  void TearDown() override {
    // setenv changed the whole test process, so whatever runs after this test would otherwise
    // inherit the changed environment.
    setenv("PATH", savedPath_.c_str(), 1);
    if (savedConfig_) {
      setenv("XDG_CONFIG_HOME", savedConfig_->c_str(), 1);
    } else {
      unsetenv("XDG_CONFIG_HOME");
    }
    fs::remove_all(folder_);
  }

  // The user's systemd folder, where the launch jobs' unit files are.
  fs::path units() const { return folder_ / "config" / "systemd" / "user"; }

  fs::path helper() const { return folder_ / "bin" / "sparefold-notify"; }
  // Takes the real program's file name, which is the name the helper looks for.
  fs::path desktopProgram() const { return folder_ / "bin" / fs::path(DESKTOP_PROGRAM).filename(); }
  fs::path desktopLog() const { return folder_ / "desktop.log"; }
  std::string systemctlCalls() const { return read(folder_ / "systemctl.log"); }

  // Runs the helper to its end and returns its standard output. The argument pointers are borrowed
  // from program and arguments, which both outlive the call, and the list must end with a null
  // pointer.
  Finished run(const std::vector<std::string>& arguments) const {
    std::string program = helper().string();
    std::vector<char*> argv = {program.data()};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    gchar* output = nullptr;
    gint waitStatus = 0;
    // The null environment lets the helper inherit the PATH and XDG_CONFIG_HOME that SetUp set.
    bool started = g_spawn_sync(nullptr, argv.data(), nullptr, G_SPAWN_DEFAULT, nullptr, nullptr, &output, nullptr,
                                &waitStatus, nullptr);
    platform::GTextHandle ownedOutput(output);
    EXPECT_TRUE(started);
    // -1 stands for a helper that did not start or was ended by a signal, so neither can pass for
    // exit status 0.
    return {started && WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1, output != nullptr ? output : ""};
  }

  // What the desktop program was given, one argument a line, or "" when it never started.
  std::string handedOver() const { return fs::exists(desktopLog()) ? read(desktopLog()) : ""; }

  static std::string lines(const std::vector<std::string>& arguments) {
    std::string text = "desktop\n";
    for (const std::string& argument : arguments) text += argument + "\n";
    return text;
  }

  fs::path folder_;
  std::string savedPath_;
  std::optional<std::string> savedConfig_;
};

TEST_F(HelperProgram, AStaleOrEarlyPostRemovesTheJobWithoutTheDesktop) {
  // In turn: the epoch, over twelve hours late, 200 seconds early, and no number at all. The
  // hand-over test below covers the other side, where a post due now or in 100 seconds still goes
  // to the desktop program.
  for (const std::string& due : {std::string("0"), dueInSeconds(-43300), dueInSeconds(200), std::string("soon")}) {
    fs::remove(folder_ / "systemctl.log");
    fs::path unit = units() / "com.sparefold.push.1.timer";
    // Written anew for each time, because the run before has removed it.
    std::ofstream(unit) << "[Timer]\n";
    Finished stale = run({"--post", "--label", "com.sparefold.push.1", "--plist", unit.string(), "--fire-ms", due});
    EXPECT_EQ(stale.exitStatus, 0) << due;
    EXPECT_EQ(stale.output, "") << due;
    EXPECT_EQ(handedOver(), "") << "the desktop program is never started: " << due;
    EXPECT_FALSE(fs::exists(unit)) << due;
    EXPECT_EQ(systemctlCalls(), "--user disable --now -- com.sparefold.push.1.timer\n") << due;
  }
}

TEST_F(HelperProgram, AJobRemovesNoFileButItsOwnUnitFile) {
  fs::path notes = folder_ / "notes.txt";
  std::ofstream(notes) << "kept\n";
  fs::path otherTimer = units() / "backup.timer";
  std::ofstream(otherTimer) << "[Timer]\n";
  // One file lies outside the units folder; the other lies inside it but carries another job's
  // name. Neither may be deleted on the word of --plist.
  for (const fs::path& plist : {notes, otherTimer}) {
    fs::remove(folder_ / "systemctl.log");
    Finished stale = run({"--post", "--label", "com.sparefold.push.1", "--plist", plist.string(), "--fire-ms", "0"});
    EXPECT_EQ(stale.exitStatus, 0);
    EXPECT_TRUE(fs::exists(plist)) << plist;
    EXPECT_EQ(systemctlCalls(), "--user disable --now -- com.sparefold.push.1.timer\n") << "the timer still goes";
  }
}

TEST_F(HelperProgram, EveryRunThatNeedsTheDesktopIsHandedOverWithItsArguments) {
  // Empty values, "$", "&", spaces, "--" and an empty list must arrive unchanged and in order.
  // --help is handed over when --status comes with it, though alone it is answered by the helper
  // itself.
  const std::vector<std::string> runs[] = {
      {"--post", "--label", "com.sparefold.push.1", "--fire-ms", dueInSeconds(0), "--title", "You kept $12", "--body",
       "", "--url", "sparefold://goals?a=1&b=2", "--app", "Other Browser"},
      {"--post", "--fire-ms", dueInSeconds(100)},
      {"--clear"},
      {"--delivered"},
      {"--status"},
      {"--authorize"},
      {"--help", "--status"},
      {},
      {"--title", "no mode", "--", "-x"},
  };
  for (const std::vector<std::string>& arguments : runs) {
    // Otherwise a run that started nothing would be judged by the record of the run before.
    fs::remove(desktopLog());
    Finished handed = run(arguments);
    std::string shown = testing::PrintToString(arguments);
    EXPECT_EQ(handed.exitStatus, 0) << shown;
    EXPECT_EQ(handed.output, "") << shown;
    EXPECT_EQ(handedOver(), lines(arguments)) << shown;
    EXPECT_EQ(systemctlCalls(), "") << "the desktop program removes a posted job: " << shown;
  }
}

TEST_F(HelperProgram, HelpAndVersionNeedNoDesktop) {
  EXPECT_EQ(run({"--version"}).output, std::string("sparefold-notify ") + sparefold::version + "\n");
  EXPECT_TRUE(run({"--help"}).output.starts_with("usage: sparefold-notify "));
  // The folder is new for this test, so one look covers both runs above.
  EXPECT_EQ(handedOver(), "");
}

TEST_F(HelperProgram, WithoutTheDesktopProgramNothingCanBeShown) {
  fs::remove(desktopProgram());
  Finished status = run({"--status"});
  EXPECT_EQ(status.exitStatus, 0);
  // The helper answers for itself here, as if permission were denied: authorization=1, with every
  // other setting 0.
  EXPECT_EQ(status.output, "authorization=1 alert=0 alertStyle=0 sound=0 notificationCenter=0 lockScreen=0\n" + legend);
  EXPECT_EQ(run({"--delivered"}).output, "delivered=0 \n");
  EXPECT_EQ(run({"--authorize"}).exitStatus, 0);
  // This post is due now and would be handed over if there were a desktop program. No --plist is
  // given, so only the systemctl call is left to check.
  Finished post = run({"--post", "--label", "com.sparefold.push.1", "--fire-ms", dueInSeconds(0)});
  EXPECT_EQ(post.exitStatus, 0);
  EXPECT_EQ(post.output, "");
  EXPECT_EQ(systemctlCalls(), "--user disable --now -- com.sparefold.push.1.timer\n") << "denied: the job goes";
}

}  // namespace
}  // namespace sparefold::notify
