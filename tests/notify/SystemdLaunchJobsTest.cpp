#include "sparefold/notify/SystemdLaunchJobs.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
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
  bool root = getuid() == 0;
  struct Case {
    std::string uid;
    std::optional<std::string> name;
  };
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
    folder_ = std::filesystem::path(testing::TempDir()) / ("job-removal-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder_ / "bin");
    log_ = folder_ / "systemctl.log";
    std::ofstream standIn(folder_ / "bin" / "systemctl");
    standIn << "#!/bin/sh\nfor argument in \"$@\"; do printf '%s\\n' \"$argument\"; done >>'" << log_.string()
            << "'\necho end >>'" << log_.string() << "'\nexit 3\n";
    standIn.close();
    std::filesystem::permissions(folder_ / "bin" / "systemctl", std::filesystem::perms::owner_all);
    savedPath_ = std::getenv("PATH");
    setenv("PATH", ((folder_ / "bin").string() + ":" + savedPath_).c_str(), 1);
  }
  void TearDown() override {
    setenv("PATH", savedPath_.c_str(), 1);
    std::filesystem::remove_all(folder_);
  }

  std::string recorded() const {
    std::ifstream file(log_);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }

  std::filesystem::path folder_;
  std::filesystem::path log_;
  std::string savedPath_;
};

TEST_F(JobRemoval, RemovesTheUnitFileThenDisablesTheTimer) {
  std::filesystem::path unit = folder_ / "com.sparefold.push.1.timer";
  std::ofstream(unit) << "[Timer]\n";
  SystemdLaunchJobs().deleteJob({.label = "com.sparefold.push.1", .plist = unit.string(), .uid = "4000000000"});
  EXPECT_FALSE(std::filesystem::exists(unit));
  EXPECT_EQ(recorded(), "--user\ndisable\n--now\n--\ncom.sparefold.push.1.timer\nend\n");
}

TEST_F(JobRemoval, AMissingFileOrLabelIsNoObstacle) {
  SystemdLaunchJobs().deleteJob(
      {.label = "a job with spaces", .plist = (folder_ / "gone.timer").string(), .uid = "4000000000"});
  SystemdLaunchJobs().deleteJob({.label = "", .plist = "", .uid = "4000000000"});
  EXPECT_EQ(recorded(), "--user\ndisable\n--now\n--\na job with spaces.timer\nend\n");
}

}  // namespace
}  // namespace sparefold::notify
