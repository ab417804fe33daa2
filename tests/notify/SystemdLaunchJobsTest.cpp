/*
 * Checks how a finished job is taken off systemd: its unit file is deleted if it is really the
 * job's own, and its timer is disabled through systemctl. The first tests look at the pure parts,
 * the command line and the choice of user. The others run the real deletion inside a temporary
 * folder, where environment variables lead it to a recording systemctl and a private unit folder.
 * Those variables belong to the whole process, so the fixture restores them after each test.
 */
#include "sparefold/notify/SystemdLaunchJobs.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

namespace sparefold::notify {
namespace {

using Command = std::vector<std::string>;

TEST(SystemdLaunchJobs, DisablesAndStopsTheLabelsTimer) {
  struct Case {
    std::string label;
    std::optional<std::string> otherUser;
    std::optional<Command> command;
  };
  // The unit name is the label plus ".timer". Everything after "--" is an operand to systemctl, so
  // a label with leading dashes cannot turn into an option. An empty label gives no command at
  // all, whoever the user is.
  const Case cases[] = {
      {"com.sparefold.push.1", std::nullopt,
       Command{SPAREFOLD_SYSTEMCTL, "--user", "disable", "--now", "--", "com.sparefold.push.1.timer"}},
      {"com.sparefold.push.1", "alice",
       Command{SPAREFOLD_SYSTEMCTL, "--user", "--machine=alice@.host", "disable", "--now", "--",
               "com.sparefold.push.1.timer"}},
      // An option-like label still names a unit.
      {"--root=/tmp", std::nullopt,
       Command{SPAREFOLD_SYSTEMCTL, "--user", "disable", "--now", "--", "--root=/tmp.timer"}},
      {"", std::nullopt, std::nullopt},
      {"", "alice", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SystemdLaunchJobs::disableCommand(c.label, c.otherUser), c.command) << c.label;
  }
}

TEST(SystemdLaunchJobs, OnlyAnotherExistingUserSelectsAnotherManager) {
  // Whoever runs the tests must not be the other user, so root looks up nobody and everyone else
  // looks up root.
  bool root = getuid() == 0;
  struct Case {
    std::string uid;
    std::optional<std::string> name;
  };
  // The caller's own id gives no name, since no other manager is needed. The text must be a plain
  // number: a sign or a leading space rules it out, and the twenty nines exceed even 64 bits.
  const Case cases[] = {
      {std::to_string(getuid()), std::nullopt},
      {root ? "65534" : "0", root ? "nobody" : "root"},
      {"4000000000", std::nullopt},  // no such user
      {"", std::nullopt},
      {"root", std::nullopt},  // names are not user ids
      {"-1", std::nullopt},
      {" 0", std::nullopt},
      {"99999999999999999999", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(SystemdLaunchJobs::otherUserName(c.uid), c.name) << c.uid;
}

// A recording systemctl first on PATH, and a unit file to remove.
class JobRemoval : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folders.
    folder_ = std::filesystem::path(testing::TempDir()) / ("job-removal-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder_ / "bin");
    log_ = folder_ / "systemctl.log";
    std::ofstream standIn(folder_ / "bin" / "systemctl");
    // Writes one argument per line and then "end", so the log shows where arguments are split and
    // how often the command ran. The exit status 3 makes each call look failed, which the deletion
    // has to put up with.
    standIn << "#!/bin/sh\nfor argument in \"$@\"; do printf '%s\\n' \"$argument\"; done >>'" << log_.string()
            << "'\necho end >>'" << log_.string() << "'\nexit 3\n";
    // The script must be complete and no longer open for writing before it is run; Linux refuses
    // to execute a file that is still open for writing.
    standIn.close();
    // A file made by a stream has no execute permission.
    std::filesystem::permissions(folder_ / "bin" / "systemctl", std::filesystem::perms::owner_all);
    savedPath_ = std::getenv("PATH");
    setenv("PATH", ((folder_ / "bin").string() + ":" + savedPath_).c_str(), 1);
    const char* configured = std::getenv("XDG_CONFIG_HOME");
    // Unset and empty are different states, so the optional remembers which one to restore.
    savedConfig_ = configured != nullptr ? std::optional<std::string>(configured) : std::nullopt;
    // Moves the user's unit folder into the temporary one, so no real unit file is in reach of the
    // deletion.
    setenv("XDG_CONFIG_HOME", (folder_ / "config").c_str(), 1);
    units_ = folder_ / "config" / "systemd" / "user";
    std::filesystem::create_directories(units_);
  }
  void TearDown() override {
    setenv("PATH", savedPath_.c_str(), 1);
    if (savedConfig_) {
      setenv("XDG_CONFIG_HOME", savedConfig_->c_str(), 1);
    } else {
      unsetenv("XDG_CONFIG_HOME");
    }
    std::filesystem::remove_all(folder_);
  }

  std::string recorded() const {
    std::ifstream file(log_);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }

  std::filesystem::path folder_;
  std::filesystem::path units_;  // the current user's systemd user folder
  std::filesystem::path log_;
  std::string savedPath_;
  std::optional<std::string> savedConfig_;
};

// The plist comes from the command line: only the job's own unit file in the user's systemd folder
// goes, whatever else it names stays, and the timer is disabled by its label either way.
TEST_F(JobRemoval, RemovesOnlyTheJobsOwnUnitFileThenDisablesTheTimer) {
  namespace fs = std::filesystem;
  const std::string label = "com.sparefold.push.1";
  struct Case {
    std::string name;
    std::function<fs::path()> make;  // the file named as the plist, and what it must leave
    bool removed;
  };
  // Creates the folders above the file too, and returns the path so that a case can make its file
  // and name it in one expression.
  auto file = [](const fs::path& path) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "[Timer]\n";
    return path;
  };
  const Case cases[] = {
      {"its timer", [&] { return file(units_ / (label + ".timer")); }, true},
      {"its service", [&] { return file(units_ / (label + ".service")); }, true},
      {"its timer, by a roundabout path",
       [&] {
         // The path handed over differs from the one created, but both lead to the same file,
         // which must go.
         file(units_ / (label + ".timer"));
         return units_ / ".." / "user" / (label + ".timer");
       },
       true},
      {"another job's timer", [&] { return file(units_ / "com.sparefold.push.2.timer"); }, false},
      {"another file in the folder", [&] { return file(units_ / "default.target.wants"); }, false},
      {"its timer's name outside the folder", [&] { return file(folder_ / (label + ".timer")); }, false},
      {"its timer's name in a folder below", [&] { return file(units_ / "sub" / (label + ".timer")); }, false},
      {"a symbolic link by its timer's name",
       [&] {
         // Both the link and the file it points to must survive.
         fs::create_symlink(file(folder_ / "precious"), units_ / (label + ".timer"));
         return units_ / (label + ".timer");
       },
       false},
      {"a folder by its timer's name",
       [&] {
         fs::create_directory(units_ / (label + ".timer"));
         return units_ / (label + ".timer");
       },
       false},
  };
  for (const Case& c : cases) {
    // Each case starts from an empty unit folder and no log, since the cases reuse the same file
    // names and the log is only ever appended to.
    fs::remove_all(units_);
    fs::remove_all(folder_ / "precious");
    fs::remove_all(folder_ / (label + ".timer"));
    fs::create_directories(units_);
    fs::remove(log_);
    fs::path plist = c.make();
    // With the caller's own id the command carries no --machine option.
    SystemdLaunchJobs().deleteJob({.label = label, .plist = plist.string(), .uid = std::to_string(getuid())});
    // The status is taken without following links, so for the symbolic link this asks about the
    // link itself and not its target.
    EXPECT_EQ(!fs::exists(fs::symlink_status(plist)), c.removed) << c.name;
    // Only the link case creates this file, so the check has no effect on the others.
    EXPECT_TRUE(fs::exists(folder_ / "precious") || !c.name.starts_with("a symbolic link")) << c.name;
    // The full text also proves that systemctl ran just once, whether or not the file was removed.
    EXPECT_EQ(recorded(), "--user\ndisable\n--now\n--\ncom.sparefold.push.1.timer\nend\n") << c.name;
  }
}

TEST_F(JobRemoval, OnlyATimerOrServiceOfItsOwnLabelNamesTheJobsUnitFile) {
  // The files really exist, so the refusals of these names below come from the name and not from a
  // missing file.
  std::ofstream(folder_ / "a.timer") << "";
  std::ofstream(folder_ / "a.service") << "";
  std::ofstream(folder_ / "a.timer.bak") << "";
  std::ofstream(folder_ / ".timer") << "";
  EXPECT_TRUE(SystemdLaunchJobs::isUnitFileOf("a", folder_ / "a.timer"));
  EXPECT_TRUE(SystemdLaunchJobs::isUnitFileOf("a", folder_ / "a.service"));
  EXPECT_FALSE(SystemdLaunchJobs::isUnitFileOf("a", folder_ / "a.timer.bak"));
  EXPECT_FALSE(SystemdLaunchJobs::isUnitFileOf("b", folder_ / "a.timer"));
  EXPECT_FALSE(SystemdLaunchJobs::isUnitFileOf("", folder_ / ".timer")) << "no label names no unit";
  // Here the name fits but there is no such file, and that alone is enough for a refusal.
  EXPECT_FALSE(SystemdLaunchJobs::isUnitFileOf("a", folder_ / "gone" / "a.timer"));
}

TEST_F(JobRemoval, AMissingFileOrLabelIsNoObstacle) {
  // An id without a user falls back to the caller's own manager, so no --machine appears. The
  // label's spaces stay within one argument, which the log shows as one line.
  SystemdLaunchJobs().deleteJob(
      {.label = "a job with spaces", .plist = (folder_ / "gone.timer").string(), .uid = "4000000000"});
  // Without a label no command is run, so the log below holds only the first call.
  SystemdLaunchJobs().deleteJob({.label = "", .plist = "", .uid = "4000000000"});
  EXPECT_EQ(recorded(), "--user\ndisable\n--now\n--\na job with spaces.timer\nend\n");
}

}  // namespace
}  // namespace sparefold::notify
