/*
 * Checks how the program turns reminders, check-ins, weekly recaps and feedback pushes into
 * systemd user timers. The fixture puts a small script named systemctl first on the PATH, which
 * records its arguments, and points the configuration folder into the test's own root, so tests
 * can read both the unit files and the calls made. Each notice is a .timer and a .service, and the
 * service's command line carries the finished text and link for the helper. Unit names contain a
 * tag derived from the ledger's folder, which the fixture strips on reading and restores when it
 * needs a real path.
 */
#include <absl/time/time.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <set>

#include "HostProcess.h"
#include "UnitCommandLine.h"
#include "sparefold/documents/FeedbackFile.h"
#include "sparefold/host/ScheduledNotice.h"
#include "sparefold/host/UserTimers.h"
#include "sparefold/json/Parser.h"
#include "sparefold/platform/ProcessStart.h"
#include "sparefold/platform/RegularFile.h"

namespace sparefold::testing {
namespace {

// Monday 2 March 2026, 23:50 in Berlin.
const std::string mondayNight = "2026-03-02T22:50:00Z";

// The value after each option of the helper's command line.
std::map<std::string, std::string> helperOptions(const std::string& service) {
  // Word 0 is the helper, word 1 is --post, and names and values alternate from there, so the
  // number of words must be even. The checks are EXPECT because ASSERT cannot be used in a
  // function that returns a value. Callers look options up with [], so a missing one reads as an
  // empty string and fails their comparison.
  std::vector<std::string> words = units::serviceCommand(service);
  EXPECT_EQ(words.at(0), NOTIFY_PROGRAM);
  EXPECT_EQ(words.at(1), "--post");
  std::map<std::string, std::string> options;
  for (std::size_t index = 2; index + 1 < words.size(); index += 2) options[words[index]] = words[index + 1];
  EXPECT_EQ(words.size() % 2, 0U) << service;
  return options;
}

class ScheduleCommandsTest : public ::testing::Test {
 protected:
  // The script appends its arguments as one line to the calls file. Its last command sets the exit
  // status, so a non-empty SYSTEMCTL_UNREACHABLE makes each systemctl call fail. PATH and the
  // variables must be in place before init, the first run of the program.
  void SetUp() override {
    std::filesystem::create_directories(standIns());
    std::ofstream(standIns() / "systemctl") << "#!/bin/sh\n"
                                               "echo \"$*\" >> \"$SYSTEMCTL_CALLS\"\n"
                                               "test -z \"$SYSTEMCTL_UNREACHABLE\"\n";
    // Without the execute permission the script could not be run as a command.
    std::filesystem::permissions(standIns() / "systemctl", std::filesystem::perms::owner_all);
    host.environment["PATH"] = standIns().string() + ":/usr/bin:/bin";
    host.environment["SYSTEMCTL_CALLS"] = calls().string();
    host.environment["XDG_CONFIG_HOME"] = (host.root() / "config").string();
    host.environment[std::string(host::UserTimers::notifyProgramVariable)] = NOTIFY_PROGRAM;
    host.succeed({"--now", "2026-03-01T09:00:00Z", "init"});
  }

  [[nodiscard]] std::filesystem::path standIns() const { return host.root() / "bin"; }
  [[nodiscard]] std::filesystem::path calls() const { return host.root() / "systemctl-calls"; }
  [[nodiscard]] std::filesystem::path units() const { return host.root() / "config" / "systemd" / "user"; }
  // The units and calls of this folder are named with its tag; the tests name them by their notices'
  // labels, so `tagged` and `untagged` turn the one into the other.
  [[nodiscard]] std::string tagged(std::string text) const {
    return replaced(std::move(text), "com.sparefold.", ours());
  }
  [[nodiscard]] std::string untagged(std::string text) const {
    return replaced(std::move(text), ours(), "com.sparefold.");
  }
  // A unit that does not exist reads as an empty string. The contents are untagged too, so tests
  // can compare names and paths inside them with plain labels.
  [[nodiscard]] std::string unit(const std::string& name) const {
    return untagged(platform::readRegularFile(units() / tagged(name)).value_or(""));
  }
  void removeUnit(const std::string& name) const { std::filesystem::remove(units() / tagged(name)); }
  // Reading also deletes the file, so a second call returns just what was recorded since the
  // first. Tests remove the file themselves where earlier commands should not count.
  [[nodiscard]] std::vector<std::string> recordedCalls() const {
    std::vector<std::string> lines;
    std::ifstream file(calls());
    for (std::string line; std::getline(file, line);) lines.push_back(untagged(line));
    std::filesystem::remove(calls());
    return lines;
  }
  // A folder that does not exist yet gives an empty set through the error code instead of an
  // exception. Files without this ledger's tag keep their names as they are.
  [[nodiscard]] std::set<std::string> unitFiles() const {
    std::set<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(units(), error)) {
      names.insert(untagged(entry.path().filename().string()));
    }
    return names;
  }

  HostProcess host;

 private:
  [[nodiscard]] std::string ours() const {
    return "com.sparefold." + host::UserTimers::folderTag(host.dataDir()) + ".";
  }
  // The search goes on after the inserted text, because the tagged prefix begins with the plain
  // one: com.sparefold.recap becomes com.sparefold.<tag>.recap, and starting again at the same
  // place would match for ever.
  static std::string replaced(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
      text.replace(at, from.size(), to);
    }
    return text;
  }
};

// Follows three notices from the ledger to their unit files and on to the systemctl calls. Local
// times are in Berlin, one hour ahead of UTC on these dates, so 19:00 appears as 18:00 UTC in the
// timer.
TEST_F(ScheduleCommandsTest, TheReminderCheckInAndRecapBecomeTimersRunningTheHelperAtTheirTimes) {
  host.succeed({"--now", mondayNight, "log", "12.50"});
  std::string plan = host.idOf({"--json", "--now", mondayNight, "plan", "add", "Shoes", "80"});
  // Leaves just the calls of the reminders command for the comparison at the end.
  std::filesystem::remove(calls());
  std::string out =
      host.succeed({"--now", "2026-03-03T07:00:00Z", "reminders", "set", "--every", "2", "--at", "19:00"});
  EXPECT_NE(out.find("Scheduled 3 notifications"), std::string::npos) << out;

  struct Expected {
    std::string label;
    std::string firesAtUtc;  // as the timer says it
    std::string title;
    std::string url;
  };
  const std::vector<Expected> expected{
      // Two days after Monday: Wednesday 19:00 in Berlin.
      {"com.sparefold.reminder", "2026-03-04 18:00:00 UTC", "Time to log a Diff", "sparefold://log"},
      // Tomorrow morning 9:00 in Berlin from Monday night.
      {host::ScheduledNotice::checkInLabel(plan), "2026-03-03 08:00:00 UTC", "Check in: Shoes",
       "sparefold://route/check-in?plan=" + plan + "&source=check_in&button=check_in"},
      // The coming Sunday, 18:00 in Berlin.
      {"com.sparefold.recap", "2026-03-08 17:00:00 UTC", "Your week in Diffs", "sparefold://week"},
  };
  std::set<std::string> files;
  for (const Expected& each : expected) {
    std::string timer = unit(each.label + ".timer");
    // The time is written with its zone, so the timer does not depend on the zone the service
    // manager runs in.
    EXPECT_NE(timer.find("OnCalendar=" + each.firesAtUtc + "\n"), std::string::npos) << timer;
    EXPECT_NE(timer.find("Unit=" + each.label + ".service\n"), std::string::npos) << timer;
    std::map<std::string, std::string> options = helperOptions(unit(each.label + ".service"));
    // The helper gets the same moment as milliseconds since the Unix epoch, so the expected text
    // is parsed as UTC and converted.
    absl::Time firesAt;
    std::string error;
    ASSERT_TRUE(absl::ParseTime("%Y-%m-%d %H:%M:%S UTC", each.firesAtUtc, &firesAt, &error));
    EXPECT_EQ(options["--label"], each.label);
    // The option holds the path of the notice's own timer file.
    EXPECT_EQ(options["--plist"], (units() / (each.label + ".timer")).string());
    EXPECT_EQ(options["--uid"], std::to_string(getuid()));
    EXPECT_EQ(options["--fire-ms"], std::to_string(absl::ToUnixMillis(firesAt)));
    EXPECT_EQ(options["--title"], each.title);
    EXPECT_EQ(options["--url"], each.url);
    files.insert({each.label + ".timer", each.label + ".service"});
  }
  // Comparing whole sets also catches a unit that nobody asked for.
  EXPECT_EQ(unitFiles(), files);
  EXPECT_NE(helperOptions(unit("com.sparefold.recap.service"))["--body"].find("$12.50 this week with 1 Diff"),
            std::string::npos);
  std::string timers =
      "com.sparefold.reminder.timer " + host::ScheduledNotice::checkInLabel(plan) + ".timer com.sparefold.recap.timer";
  // The order matters: the manager is probed before anything is changed, then reloaded so that it
  // knows the new files, and only then are the timers enabled and restarted. One call handles the
  // three timers together, and -- keeps their names from being read as options.
  EXPECT_EQ(recordedCalls(), (std::vector<std::string>{"--user show-environment", "--user daemon-reload",
                                                       "--user enable -- " + timers, "--user restart -- " + timers}));
}

// The notices are written when they are scheduled, in the language of the user who scheduled them;
// the helper posts them as they are.
TEST_F(ScheduleCommandsTest, TheNoticesSpeakTheLanguageOfTheUserWhoScheduledThem) {
  host.succeed({"--now", mondayNight, "log", "12.50"});
  host.succeed({"--now", mondayNight, "log", "3"});
  struct Case {
    std::string locale;
    std::string reminderTitle;
    std::string recapTitle;
    std::string recapBody;
  };
  const Case cases[] = {
      {"de_DE.UTF-8", "Zeit, einen Diff einzutragen", "Deine Woche in Diffs",
       "Diese Woche hast du mit 2 Diffs 15,50\u00a0€ behalten."},
      {"fr_FR.UTF-8", "C’est le moment de noter un Diff", "Votre semaine en Diffs",
       "Vous avez gardé 15,50\u00a0€ cette semaine grâce à 2 Diffs."},
      {"es_ES.UTF-8", "Time to log a Diff", "Your week in Diffs", "You kept 15,50\u00a0€ this week with 2 Diffs."},
  };
  for (const Case& each : cases) {
    host.environment["LC_ALL"] = each.locale;
    host.succeed({"--now", "2026-03-03T07:00:00Z", "reminders", "on"});
    EXPECT_EQ(helperOptions(unit("com.sparefold.reminder.service"))["--title"], each.reminderTitle);
    std::map<std::string, std::string> recap = helperOptions(unit("com.sparefold.recap.service"));
    EXPECT_EQ(recap["--title"], each.recapTitle);
    EXPECT_EQ(recap["--body"], each.recapBody);
    EXPECT_EQ(recap["--url"], "sparefold://week");
  }
}

// Changing the time rewrites the reminder's pair of files under the same names, and turning
// reminders off removes that pair while the recap stays.
TEST_F(ScheduleCommandsTest, RescheduledTimersReplaceTheirUnitsAndTimersNoLongerDueAreRemoved) {
  host.succeed({"--now", mondayNight, "log", "12.50"});
  host.succeed({"--now", "2026-03-03T07:00:00Z", "reminders", "on"});
  std::string before = unit("com.sparefold.reminder.timer");
  host.succeed({"--now", "2026-03-03T07:00:00Z", "reminders", "set", "--at", "07:30"});
  EXPECT_NE(unit("com.sparefold.reminder.timer"), before);
  EXPECT_EQ(unitFiles(), (std::set<std::string>{"com.sparefold.recap.service", "com.sparefold.recap.timer",
                                                "com.sparefold.reminder.service", "com.sparefold.reminder.timer"}));
  // Units of other programs in the same folder are never touched.
  std::ofstream(units() / "backup.timer") << "[Timer]\nOnCalendar=daily\n";
  std::filesystem::remove(calls());
  host.succeed({"--now", "2026-03-03T07:00:00Z", "reminders", "off"});
  EXPECT_EQ(unitFiles(),
            (std::set<std::string>{"backup.timer", "com.sparefold.recap.service", "com.sparefold.recap.timer"}));
  // This local hides the fixture's calls() from here on, so the file has to be removed before it.
  std::vector<std::string> calls = recordedCalls();
  EXPECT_EQ(std::ranges::count(calls, "--user daemon-reload"), 1);
  // The timer is stopped as well as disabled, so one already waiting cannot still fire.
  EXPECT_NE(std::ranges::find(calls, "--user disable --now -- com.sparefold.reminder.timer"), calls.end());
}

// After reminders have been turned on once, ordinary commands reschedule by themselves. The Diff
// on Tuesday 3 March moves the reminder from Wednesday to Thursday at 19:00, two days after the
// latest Diff.
TEST_F(ScheduleCommandsTest, OnceScheduledTheTimersFollowEveryChangeOfTheLedger) {
  host.succeed({"--now", mondayNight, "log", "12.50"});
  host.succeed({"--now", "2026-03-03T07:00:00Z", "reminders", "on"});  // every 2 days at 19:00
  EXPECT_NE(unit("com.sparefold.reminder.timer").find("OnCalendar=2026-03-04 18:00:00 UTC"), std::string::npos);
  std::filesystem::remove(calls());

  // A Diff on Tuesday moves the reminder to Thursday; a plan adds its check-in.
  host.succeed({"--now", "2026-03-03T10:00:00Z", "log", "3"});
  EXPECT_NE(unit("com.sparefold.reminder.timer").find("OnCalendar=2026-03-05 18:00:00 UTC"), std::string::npos);
  std::string plan = host.idOf({"--json", "--now", "2026-03-03T10:00:00Z", "plan", "add", "Shoes", "80"});
  EXPECT_TRUE(unitFiles().contains(host::ScheduledNotice::checkInLabel(plan) + ".timer"));
  std::vector<std::string> calls = recordedCalls();
  // The log and the plan add are the two changes since the calls file was cleared.
  EXPECT_EQ(std::ranges::count(calls, "--user daemon-reload"), 2) << "one reload per change";

  // A change the manager cannot follow is still written, with a note.
  HostOutcome unreachable =
      host.run({"--now", "2026-03-03T11:00:00Z", "log", "4"}, "", {{"SYSTEMCTL_UNREACHABLE", "1"}});
  // The ledger comes first: the command succeeds although systemctl fails, and the state holds the
  // Diffs of 12.50, 3 and 4.
  EXPECT_EQ(unreachable.status, 0);
  EXPECT_NE(unreachable.err.find("the notifications were not rescheduled"), std::string::npos) << unreachable.err;
  EXPECT_EQ(host.state().decisions.size(), 3U);
}

// The helper's path is written into the service, so it has to suit the program that schedules. The
// cases expect the build tree's helper, one lying beside the program, or else the installed path,
// even if nothing exists there.
TEST_F(ScheduleCommandsTest, TimersNameTheHelperThatGoesWithTheRunningProgram) {
  // A copy of the program installed beside its helper, and a copy alone in a folder.
  std::filesystem::path installed = host.root() / "installed";
  std::filesystem::path alone = host.root() / "alone";
  for (const std::filesystem::path& folder : {installed, alone}) {
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(SPAREFOLD_PROGRAM, folder / "sparefold");
  }
  std::ofstream(installed / "sparefold-notify") << "#!/bin/sh\nexit 0\n";
  std::filesystem::permissions(installed / "sparefold-notify", std::filesystem::perms::owner_all);
  struct Case {
    std::filesystem::path program;
    std::string helper;
    bool helperExists;
  };
  const std::vector<Case> cases{
      {SPAREFOLD_PROGRAM, NOTIFY_PROGRAM, true},  // run from the build tree
      {installed / "sparefold", (installed / "sparefold-notify").string(), true},
      {alone / "sparefold", INSTALLED_NOTIFY_PROGRAM, false},
  };
  for (const Case& each : cases) {
    HostProcess copy(each.program);
    // The copy shares the configuration folder and the recorded calls with the fixture but has a
    // data folder of its own.
    copy.environment = host.environment;
    // An empty value has to count as not set; otherwise the fixture's helper would be used in each
    // case.
    copy.environment[std::string(host::UserTimers::notifyProgramVariable)] = "";  // as a user runs it
    // The cases write to the same folder, so the units of the case before must go first.
    std::filesystem::remove_all(units());
    copy.succeed({"--now", "2026-03-01T09:00:00Z", "init"});
    copy.succeed({"--now", mondayNight, "log", "12.50"});
    copy.succeed({"--now", "2026-03-03T07:00:00Z", "reminders", "on"});
    // unitFiles strips the fixture's tag alone, so these names still hold the copy's tag and can
    // be opened directly.
    std::vector<std::string> services;
    std::ranges::copy_if(unitFiles(), std::back_inserter(services),
                         [](const std::string& name) { return name.ends_with(".service"); });
    ASSERT_FALSE(services.empty()) << each.program;
    // The copy keeps a ledger of its own, so its units carry its folder's tag: read them as named.
    for (const std::string& service : services) {
      const std::string written = platform::readRegularFile(units() / service).value_or("");
      ASSERT_FALSE(units::serviceCommand(written).empty()) << service;
      EXPECT_EQ(units::serviceCommand(written).at(0), each.helper) << each.program;
    }
    // Verification also checks that the command to start exists, so it is left out where the
    // helper does not, or where the tool is not installed.
    if (!each.helperExists || !std::filesystem::exists("/usr/bin/systemd-analyze")) continue;
    std::filesystem::path runtime = host.root() / "runtime";
    std::filesystem::create_directories(runtime);
    // The runtime folder stands in for the one a login session provides, which belongs to its user
    // alone.
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    std::vector<std::string> verify{"env", "XDG_RUNTIME_DIR=" + runtime.string(), "systemd-analyze", "verify",
                                    "--user"};
    for (const std::string& name : unitFiles()) verify.push_back((units() / name).string());
    EXPECT_EQ(platform::runAndWait(verify), 0) << each.program;
  }
}

// An explicit schedule fails with status 1 here, unlike a change to the ledger, which succeeds
// with a note.
TEST_F(ScheduleCommandsTest, WithoutAReachableUserManagerNothingIsScheduled) {
  host.succeed({"--now", mondayNight, "log", "12.50"});
  HostOutcome outcome = host.run({"--now", "2026-03-03T07:00:00Z", "schedule"}, "", {{"SYSTEMCTL_UNREACHABLE", "1"}});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err, "sparefold: systemctl: no user service manager can be reached; nothing was scheduled\n");
  EXPECT_TRUE(unitFiles().empty());
  // The probe is the only call recorded: scheduling stops when it fails, and the init and log
  // before it made no calls because nothing had been scheduled.
  EXPECT_EQ(recordedCalls(), std::vector<std::string>{"--user show-environment"});
}

// In a unit file % starts a specifier and $ a variable, and quotes, backslashes and line breaks
// shape the command line. The labels use these characters and must come back as one title each,
// changed only in that the line break becomes a space.
TEST_F(ScheduleCommandsTest, AnyPlanLabelStaysOneArgumentOfTheHelperAndTheUnitsVerify) {
  const std::vector<std::pair<std::string, std::string>> labels{
      {"Say \"hi\" \\ there", "Check in: Say \"hi\" \\ there"},
      {"100% off $HOME ${USER} %h", "Check in: 100% off $HOME ${USER} %h"},
      {"line\nbreak; rm -rf ~", "Check in: line break; rm -rf ~"},
      {"--url sparefold://evil", "Check in: --url sparefold://evil"},
  };
  std::vector<std::string> plans;
  plans.reserve(labels.size());
  for (const auto& [label, title] : labels) {
    plans.push_back(host.idOf({"--json", "--now", mondayNight, "plan", "add", "--", label, "5"}));
  }
  host.succeed({"--now", "2026-03-03T07:00:00Z", "schedule"});
  for (std::size_t index = 0; index < labels.size(); ++index) {
    std::map<std::string, std::string> options =
        helperOptions(unit(host::ScheduledNotice::checkInLabel(plans[index]) + ".service"));
    EXPECT_EQ(options["--title"], labels[index].second);
    // Position 0 means the link is still the check-in's own, whatever the label contains.
    EXPECT_EQ(options["--url"].find("sparefold://route/check-in?plan="), 0U);
  }
  // The checks above have already run by now; the skip concerns the verification alone.
  if (!std::filesystem::exists("/usr/bin/systemd-analyze")) GTEST_SKIP() << "systemd-analyze is not installed";
  std::filesystem::path runtime = host.root() / "runtime";
  std::filesystem::create_directories(runtime);
  std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
  std::vector<std::string> verify{"env", "XDG_RUNTIME_DIR=" + runtime.string(), "systemd-analyze", "verify", "--user"};
  // unitFiles gives untagged names, so the tag has to be put back to reach the files on disk.
  for (const std::string& name : unitFiles()) verify.push_back((units() / tagged(name)).string());
  EXPECT_EQ(platform::runAndWait(verify), 0);
}

// Follows an overdue reminder through its life: set for a minute ahead, left alone by a change,
// not repeated after posting, and started afresh by a new Diff.
TEST_F(ScheduleCommandsTest, AReminderAlreadyDueComesAMinuteAfterAskingAndIsNeverPostedTwiceByChanges) {
  // No Diff yet: the reminder is due today at 19:00 in Berlin, an hour before the user asks at 20:00.
  host.succeed({"--now", "2026-03-03T19:00:00Z", "reminders", "set", "--at", "19:00"});
  std::string waiting = unit("com.sparefold.reminder.timer");
  EXPECT_NE(waiting.find("OnCalendar=2026-03-03 19:01:00 UTC\n"), std::string::npos) << waiting;
  absl::Time aMinuteLater = absl::FromUnixSeconds(1772564460);  // 2026-03-03 19:01:00 UTC
  EXPECT_EQ(helperOptions(unit("com.sparefold.reminder.service"))["--fire-ms"],
            std::to_string(absl::ToUnixMillis(aMinuteLater)));

  // A change before it fires leaves it waiting; once its helper has posted it and removed the timer,
  // later changes do not post it again.
  host.succeed({"--now", "2026-03-03T19:00:30Z", "goal", "add", "Bike", "300"});
  // The goal is added 30 seconds after the request. Working the time out again would give
  // 19:01:30, so the equal text shows that the waiting timer was kept.
  EXPECT_EQ(unit("com.sparefold.reminder.timer"), waiting);
  // Removing the timer does what the helper does after posting.
  removeUnit("com.sparefold.reminder.timer");
  host.succeed({"--now", "2026-03-03T19:05:00Z", "goal", "add", "Trip", "900"});
  EXPECT_FALSE(unitFiles().contains("com.sparefold.reminder.timer"));

  // Logging a Diff moves it two days on, as always.
  host.succeed({"--now", "2026-03-03T19:10:00Z", "log", "4"});
  // The Diff is logged on 3 March, so the reminder goes to the 5th at 19:00 in Berlin, 18:00 UTC.
  EXPECT_NE(unit("com.sparefold.reminder.timer").find("OnCalendar=2026-03-05 18:00:00 UTC\n"), std::string::npos);
}

// Turning scheduling off clears the units and also stops later commands from writing new ones,
// while the reminder setting stays in the state.
TEST_F(ScheduleCommandsTest, ScheduleOffRemovesEveryTimerAndLaterChangesScheduleNone) {
  host.succeed({"--now", mondayNight, "log", "12.50"});
  host.succeed({"--now", "2026-03-03T07:00:00Z", "reminders", "on"});
  // The helper removes a timer once it has posted; its service stays behind until rescheduling.
  removeUnit("com.sparefold.recap.timer");
  std::string out = host.succeed({"--now", "2026-03-03T07:05:00Z", "schedule", "off"});
  // The count is of notices, not files: the reminder with both its units and the recap with only
  // its service left make 2.
  EXPECT_EQ(out, "Removed 2 notifications; none will be scheduled until \"sparefold schedule\"\n");
  EXPECT_TRUE(unitFiles().empty());
  host.succeed({"--now", "2026-03-03T08:00:00Z", "log", "2"});
  EXPECT_TRUE(unitFiles().empty());
  EXPECT_TRUE(host.state().reminderSchedule->enabled()) << "the setting itself is kept";
}

// Adds a view of the stored feedback state, which is decoded from its file on each call and so
// reflects the last command.
class FeedbackPushTest : public ScheduleCommandsTest {
 protected:
  [[nodiscard]] FeedbackPromptState feedback() const {
    // A missing file is decoded as an empty string, which is not JSON, so it fails the
    // expectation; the default state returned then lets the test go on.
    auto state = json::decode<FeedbackPromptState>(host.file(documents::FeedbackFile::fileName).value_or(""));
    EXPECT_TRUE(state.has_value());
    return state.value_or(FeedbackPromptState{});
  }
  [[nodiscard]] bool pushWaiting() const { return unitFiles().contains("com.sparefold.feedback.timer"); }
};

// Takes one push through its whole course: too early, scheduled, kept, posted, answered and
// allowed again. The conditions build on each other, so the order of the commands and their dates
// matters.
TEST_F(FeedbackPushTest, APushIsScheduledOnceOnAFreeWeekendSlotUntilTheUserAnswers) {
  for (int count = 0; count < 5; ++count) host.succeed({"--now", mondayNight, "log", "3"});
  // A check-in on Saturday 14 March at noon in Berlin keeps the push a day away from it.
  host.succeed({"--now", mondayNight, "plan", "add", "Shoes", "80", "--check-in", "2026-03-14T12:00"});

  // Five Diffs, but four days since "sparefold init": too soon to ask.
  host.succeed({"--now", "2026-03-05T10:00:00Z", "schedule"});
  EXPECT_FALSE(pushWaiting());
  EXPECT_EQ(feedback().installedAt, Instant::fromTime(absl::FromUnixSeconds(1772355600)));  // 2026-03-01 09:00 UTC

  // A week on, the first weekend slot a day clear of the check-in: Sunday 17:00 in Berlin.
  std::string out = host.succeed({"--now", "2026-03-09T10:00:00Z", "schedule"});
  // The two are the check-in and the push.
  EXPECT_NE(out.find("Scheduled 2 notifications"), std::string::npos) << out;
  std::string push = unit("com.sparefold.feedback.timer");
  // Saturday 14 March is too close to the check-in at noon. Sunday 17:00 in Berlin is 29 hours
  // after it, and is 16:00 UTC.
  EXPECT_NE(push.find("OnCalendar=2026-03-15 16:00:00 UTC\n"), std::string::npos) << push;
  std::map<std::string, std::string> options = helperOptions(unit("com.sparefold.feedback.service"));
  EXPECT_EQ(options["--url"], "sparefold://feedback");
  EXPECT_EQ(options["--title"], "How is Sparefold working for you?");
  // Set as soon as the push is scheduled, before it has been posted. This is what keeps a second
  // push from following once the timer is gone.
  EXPECT_TRUE(feedback().pushSentEver);
  EXPECT_TRUE(feedback().eligibleSince.has_value());

  // Rescheduling keeps the waiting push as it is; once posted (its timer gone) none follows.
  host.succeed({"--now", "2026-03-10T10:00:00Z", "log", "2"});
  EXPECT_EQ(unit("com.sparefold.feedback.timer"), push);
  // Both files are removed, so a push appearing after this could only be a new one.
  removeUnit("com.sparefold.feedback.timer");
  removeUnit("com.sparefold.feedback.service");
  host.succeed({"--now", "2026-03-16T10:00:00Z", "schedule"});
  EXPECT_FALSE(pushWaiting());

  // Opening the push's link is the ask: counted once, and the next push waits its ninety days.
  host.succeed({"--now", "2026-03-16T10:05:00Z", "open", "sparefold://week"});
  // Other links do not count as an ask; only the feedback link raises the count.
  EXPECT_EQ(feedback().askCount, 0);
  host.succeed({"--now", "2026-03-16T10:10:00Z", "open", "sparefold://feedback"});
  EXPECT_EQ(feedback().askCount, 1);
  // Opening the link clears the mark, so from here the waiting time decides when another push may
  // come.
  EXPECT_FALSE(feedback().pushSentEver);
  // From 16 March to 13 June is 89 days, one too few; 15 June, tried next, is 91 days on.
  host.succeed({"--now", "2026-06-13T10:00:00Z", "schedule"});
  EXPECT_FALSE(pushWaiting());
  host.succeed({"--now", "2026-06-15T10:00:00Z", "schedule"});
  EXPECT_TRUE(pushWaiting());
}

// The feedback file is cut short and holds a word where a number belongs. Scheduling must report
// it and go on with the other notices, and must not overwrite the file.
TEST_F(FeedbackPushTest, ADamagedFeedbackStateCostsOnlyThePush) {
  host.succeed({"--now", mondayNight, "plan", "add", "Shoes", "80"});
  host.writeFile(documents::FeedbackFile::fileName, "{\"askCount\": \"three\"");
  HostOutcome outcome = host.run({"--now", "2026-03-02T23:00:00Z", "schedule"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_NE(outcome.err.find("no feedback push was scheduled: feedback.json:"), std::string::npos) << outcome.err;
  // One notice has two files, its timer and its service.
  EXPECT_EQ(unitFiles().size(), 2U) << "the check-in is still scheduled";
  EXPECT_EQ(host.file(documents::FeedbackFile::fileName), "{\"askCount\": \"three\"");
}

// Both ledgers write to one units folder and are told apart by the tag of their data folder.
// Scheduling, changing or switching off one must leave the other's files as they were.
TEST_F(ScheduleCommandsTest, TwoLedgersUnderOneAccountKeepTheirTimersApart) {
  HostProcess other;
  other.environment = host.environment;
  other.succeed({"--now", "2026-03-01T09:00:00Z", "init"});
  // Builds the real file names with the tag in place, for the recap alone, as it is the one notice
  // these ledgers produce.
  auto namesOf = [&](const HostProcess& ledger) {
    std::string tag = host::UserTimers::folderTag(ledger.dataDir());
    EXPECT_EQ(tag.size(), 12U);
    EXPECT_EQ(tag.find_first_not_of("0123456789abcdef"), std::string::npos) << tag;
    return std::set<std::string>{"com.sparefold." + tag + ".recap.service", "com.sparefold." + tag + ".recap.timer"};
  };
  // Unlike unitFiles this keeps the tags, and it throws if the folder is missing, so it is first
  // called after a schedule has created it.
  auto allUnits = [&] {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(units()))
      names.insert(entry.path().filename().string());
    return names;
  };
  const std::set<std::string> mine = namesOf(host);
  const std::set<std::string> theirs = namesOf(other);
  ASSERT_NE(mine, theirs);
  EXPECT_EQ(namesOf(host), mine) << "a folder keeps its tag";

  host.succeed({"--now", mondayNight, "log", "12.50"});
  host.succeed({"--now", mondayNight, "schedule"});
  const std::string myRecap = unit("com.sparefold.recap.service");
  other.succeed({"--now", mondayNight, "log", "40"});
  EXPECT_EQ(allUnits(), mine) << "a ledger not scheduling writes no timers, whatever another ledger has";
  other.succeed({"--now", mondayNight, "schedule"});
  std::set<std::string> both = mine;
  both.insert(theirs.begin(), theirs.end());
  EXPECT_EQ(allUnits(), both);
  EXPECT_EQ(unit("com.sparefold.recap.service"), myRecap);

  // Even with its only Diff deleted and its scheduling switched off, the other ledger removes no
  // units but its own.
  other.succeed({"--now", mondayNight, "delete", other.state().decisions.front().id()});
  other.succeed({"--now", mondayNight, "schedule", "off"});
  EXPECT_EQ(allUnits(), mine);
  EXPECT_EQ(unit("com.sparefold.recap.service"), myRecap);
}

// Letters, digits and hyphens stay; other characters become _ and two hex digits, so a space turns
// into _20 and a dot into _2E. The underscore is escaped as well, as _5F: otherwise the ids
// "a_5Fb" and "a_b" would share the label ending in a_5Fb. An empty id gives the bare prefix.
TEST(ScheduledNoticeTest, CheckInLabelsAreUnitNamesAndDistinctIdsKeepDistinctLabels) {
  struct Case {
    std::string planId;
    std::string label;
  };
  const std::vector<Case> cases{
      {"6f1c2a9e-0b7d-4c3e-9f21-5a8d7e6b4c30", "com.sparefold.checkin.6f1c2a9e-0b7d-4c3e-9f21-5a8d7e6b4c30"},
      {"a_b", "com.sparefold.checkin.a_5Fb"},
      {"a_5Fb", "com.sparefold.checkin.a_5F5Fb"},
      {"../x y", "com.sparefold.checkin._2E_2E_2Fx_20y"},
      {"", "com.sparefold.checkin."},
  };
  for (const Case& each : cases) EXPECT_EQ(host::ScheduledNotice::checkInLabel(each.planId), each.label) << each.planId;
}

}  // namespace
}  // namespace sparefold::testing
