// The app lock across every program: while it is on, no amount of the ledger reaches any output of
// sparefold without the passcode, nor the widgets' and voice answers' outputs, nor the notifications
// sparefold schedules.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <ranges>
#include <sstream>

#include "HostProcess.h"
#include "UnitCommandLine.h"
#include "sparefold/host/HostProgram.h"
#include "sparefold/host/UserTimers.h"
#include "sparefold/platform/RegularFile.h"

namespace sparefold::testing {
namespace {

// Wednesday 4 March 2026, 11:00 in Berlin.
const std::string now = "2026-03-04T10:00:00Z";
// The line break belongs to the input, since the passcode is read as a line from standard input.
// `lock on` wants it twice, hence `passcode + passcode` in SetUp.
const std::string passcode = "2468\n";

// Every way the ledger's amounts below can be written: in sentences and tables (en_US) and in JSON.
const std::vector<std::string> amounts{"987.65", "98765",  "4,321.09", "432109",   "123.45",
                                       "12345",  "555.55", "55555",    "4,197.64", "419764"};

// Returns the first amount found, or "" when there is none, so a failing check names what leaked.
// It is a plain substring search: ledger figures must not occur by chance in a date, id or count.
// "4,197.64" is what the goal still lacks, 4,321.09 - 123.45.
std::string amountIn(const std::string& text) {
  for (const std::string& amount : amounts) {
    if (text.find(amount) != std::string::npos) return amount;
  }
  return "";
}

// The temporary stream is closed before the permissions change, so the script is complete when it
// becomes executable.
void writeExecutable(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path) << text;
  std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

// Builds a ledger with known amounts in a Diff, a goal, an allocation and a plan, then turns the
// lock on. Tests start with the lock on and have to pass the passcode to get an answer from
// commands that ask for it.
class LockEverywhereTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Stand-ins for systemd's control program and for the link opener the voice answers fall back to.
    std::filesystem::create_directories(host.root() / "bin");
    writeExecutable(host.root() / "bin" / "systemctl", "#!/bin/sh\nexit 0\n");
    writeExecutable(host.root() / "bin" / "xdg-open", "#!/bin/sh\nexit 0\n");
    for (const char* folder : {"config", "share", "system"}) std::filesystem::create_directories(host.root() / folder);
    host.environment["PATH"] = (host.root() / "bin").string() + ":/usr/bin:/bin";
    host.environment["XDG_CONFIG_HOME"] = (host.root() / "config").string();
    host.environment["XDG_DATA_HOME"] = (host.root() / "share").string();
    host.environment["XDG_DATA_DIRS"] = (host.root() / "system").string();
    host.environment[std::string(host::UserTimers::notifyProgramVariable)] = NOTIFY_PROGRAM;

    host.succeed({"--now", now, "init"});
    diff = host.idOf({"--now", now, "log", "987.65", "--label", "Espresso machine"});
    goal = host.idOf({"--now", now, "goal", "add", "Bike", "4321.09"});
    host.succeed({"--now", now, "goal", "allocate", goal, "123.45", "--decision", diff});
    plan = host.idOf({"--now", now, "plan", "add", "Shoes", "555.55", "--check-in", "2026-03-05T18:00"});
    host.succeed({"--now", now, "schedule"});
    // The lock goes on last, because the commands above give no passcode. A failure here is fatal,
    // and GoogleTest then skips the test body, which would mean nothing with the lock off.
    ASSERT_EQ(run({"lock", "on"}, passcode + passcode).status, 0);
  }

  // sparefold WORDS at `now`, with `input` on its standard input.
  [[nodiscard]] HostOutcome run(std::vector<std::string> words, const std::string& input = "") const {
    words.insert(words.begin(), {"--now", now});
    return host.run(words, input);
  }

  // The unit name holds a tag derived from the data folder, so it has to be computed the same way
  // the scheduler does it.
  [[nodiscard]] std::string recapService() const {
    return "com.sparefold." + host::UserTimers::folderTag(host.dataDir()) + ".recap.service";
  }
  // An unreadable or missing unit gives "", which holds no amount either, so a test should also
  // check for text it expects to find.
  [[nodiscard]] std::string unit(const std::string& name) const {
    return platform::readRegularFile(host.root() / "config" / "systemd" / "user" / name).value_or("");
  }

  HostProcess host;
  std::string diff;
  std::string goal;
  std::string plan;
};

std::string joined(const std::vector<std::string>& words) {
  std::ostringstream text;
  for (const std::string& word : words) text << word << ' ';
  return text.str();
}

TEST_F(LockEverywhereTest, EveryCommandButTheLocksOwnAsksForThePasscodeFirst) {
  // Starts with one empty command line, the program called without any words, which has to ask for
  // the passcode as well.
  std::vector<std::vector<std::string>> commands{{}};
  const host::CommandRegistry registry = host::HostProgram::registry();
  for (const host::Command& command : registry.commands()) {
    if (!command.asksPasscodeWhileLocked) continue;
    std::vector<std::string> words;
    for (auto part : std::views::split(command.name, ' ')) words.emplace_back(part.begin(), part.end());
    // Fills in the required arguments, since a bare `log` would end as a usage error with status
    // 2. "x" is no valid amount, so the passcode error also shows that the lock is checked before
    // the arguments are judged.
    words.insert(words.end(), command.minimumPositionals, "x");
    commands.push_back(words);
  }
  // Guards against an empty proof: if commands lost their asksPasscodeWhileLocked mark, the loop
  // above would skip them and the rest would still pass.
  ASSERT_GT(commands.size(), 20U);
  const std::optional<std::string> state = host.file("state.json");
  const struct {
    std::string input;
    std::string refusal;
  } attempts[] = {{"", "none was given"}, {"1357\n", "is not the lock's passcode"}};
  for (const std::vector<std::string>& words : commands) {
    for (const auto& attempt : attempts) {
      HostOutcome outcome = run(words, attempt.input);
      EXPECT_EQ(outcome.status, 1) << joined(words);
      EXPECT_EQ(outcome.err, "sparefold: passcode: " + attempt.refusal + "\n") << joined(words);
      EXPECT_EQ(outcome.out, "") << joined(words);
    }
  }
  EXPECT_EQ(host.file("state.json"), state);
}

TEST_F(LockEverywhereTest, WithoutThePasscodeNoOutputHoldsAnAmountAndWithItEveryCommandWorks) {
  const std::string exported = (host.root() / "exported.json").string();
  // The order matters, as all commands share one ledger: the export writes the file the merge
  // reads, `undo` takes back the delete just before it, and the change to yen comes last so that
  // no other command runs under it.
  const struct {
    std::vector<std::string> words;
    bool showsAmount;  // the answer given the passcode shows the ledger's amounts
  } commands[] = {
      {{}, true},
      {{"summary"}, true},
      {{"week"}, true},
      {{"--json", "week"}, true},
      {{"history"}, true},
      {{"year"}, true},
      {{"goals"}, true},
      {{"--json", "goals"}, true},
      {{"milestones"}, false},
      {{"open", "sparefold://week"}, true},
      {{"open", "sparefold://goals"}, true},
      {{"open", "sparefold://log"}, false},
      {{"open", "sparefold://route/check-in?plan=" + plan + "&source=check_in&button=check_in"}, true},
      {{"--json", "init"}, true},
      {{"log", "1", "--label", "Tea"}, false},
      {{"goal", "add", "Car", "5000"}, false},
      {{"goal", "allocate", goal, "1"}, false},
      {{"plan", "add", "Hat", "20"}, false},
      {{"recurring", "add", "Gym", "40", "25"}, false},
      {{"reminders", "on"}, false},
      {{"schedule"}, false},
      {{"sync", "export", exported}, false},
      {{"sync", "merge", exported}, false},
      {{"--json", "delete", diff}, true},
      {{"--json", "undo"}, true},
      {{"currency", "set", "JPY", "--yes"}, false},
  };
  for (const auto& command : commands) {
    const std::optional<std::string> state = host.file("state.json");
    // Each command runs first without the passcode and then with it. The second run shows that the
    // refusal was due to the lock alone, and showsAmount marks the commands that really had an
    // amount to hide.
    HostOutcome refused = run(command.words);
    EXPECT_EQ(refused.status, 1) << joined(command.words);
    EXPECT_EQ(amountIn(refused.out + refused.err), "") << joined(command.words) << refused.out << refused.err;
    EXPECT_EQ(host.file("state.json"), state) << joined(command.words);

    HostOutcome given = run(command.words, passcode);
    EXPECT_EQ(given.status, 0) << joined(command.words) << given.err;
    if (command.showsAmount) {
      EXPECT_NE(amountIn(given.out), "") << joined(command.words) << given.out;
    }
  }
}

TEST_F(LockEverywhereTest, AShortPasscodeIsRefusedAndTheLockStaysAsItWas) {
  host.succeed({"lock", "off"}, passcode);
  // The length counts characters, not bytes: "äöü" takes six bytes in UTF-8 but is still one
  // character short.
  for (const std::string code : {"", "246", "äöü"}) {
    // The code is sent twice, as `lock on` expects, so the refusal is about its length and not
    // about a missing or differing repeat.
    HostOutcome refused = host.run({"lock", "on"}, (code + "\n").append(code).append("\n"));
    EXPECT_EQ(refused.err, "sparefold: passcode: must have at least 4 characters\n") << code;
    EXPECT_EQ(host.file("lock.json"), R"({"lockEnabled":false})");
  }
  host.succeed({"lock", "on"}, "äöüß\näöüß\n");  // four characters in eight bytes
  EXPECT_EQ(run({"summary"}, "äöüß\n").status, 0);
}

TEST_F(LockEverywhereTest, TheRecapNotificationNamesNoAmountWhileTheLockIsOn) {
  // Reads the unit file again at each call, so it shows what the latest command scheduled.
  // "(none)" stands for a command without a `--body` text and cannot match either expected
  // sentence.
  auto body = [&] {
    std::vector<std::string> words = units::serviceCommand(unit(recapService()));
    auto at = std::ranges::find(words, "--body");
    return at == words.end() || std::next(at) == words.end() ? std::string("(none)") : *std::next(at);
  };
  EXPECT_EQ(body(), "Your weekly recap is ready.") << "turning the lock on rescheduled the recap";
  EXPECT_EQ(run({"log", "2"}, passcode).status, 0);
  EXPECT_EQ(body(), "Your weekly recap is ready.");
  EXPECT_EQ(amountIn(unit(recapService())), "");

  EXPECT_EQ(run({"lock", "off"}, passcode).status, 0);
  // Turning the lock off rewrites the recap without a separate `schedule`: 987.65 from SetUp and
  // the 2 logged above make $989.65 from 2 Diffs.
  EXPECT_EQ(body(), "You kept $989.65 this week with 2 Diffs.");
}

TEST_F(LockEverywhereTest, TheCompanionsShowNoAmountWhileLocked) {
  // The lock being on is not enough here; `lock now` puts it in the locked state before the
  // companions are asked.
  ASSERT_EQ(run({"lock", "now"}).status, 0);
  const std::string data = host.dataDir().string();
  const std::string preferences = host.preferencesFile().string();
  const std::string picture = (host.root() / "face.svg").string();
  const std::vector<std::string> widgets[] = {
      {"snapshot", "ThisWeekWidget"},
      {"snapshot", "GoalWidget", "--goal", goal},
      {"timeline", "ThisWeekWidget"},
      {"timeline", "GoalWidget"},
      {"goals"},
      {"waybar"},
      {"waybar", "--goal", goal},
      {"render", "ThisWeekWidget", "--family", "medium", "-o", picture},
      {"render", "GoalWidget", "--family", "medium", "-o", picture},
  };
  // The words are copied in each round because the shared options are appended to them. Status 0
  // is expected: a locked widget still gives an answer, only without amounts.
  for (std::vector<std::string> words : widgets) {
    words.insert(words.end(), {"--data-dir", data, "--preferences", preferences, "--now", now});
    HostOutcome outcome = host.runProgram(WIDGETS_PROGRAM, words);
    EXPECT_EQ(outcome.status, 0) << joined(words) << outcome.err;
    EXPECT_EQ(amountIn(outcome.out + outcome.err), "") << joined(words) << outcome.out;
    // `render` writes its picture to a file, so checking the output streams alone would miss an
    // amount drawn into it.
    if (words.front() == "render") {
      EXPECT_EQ(amountIn(platform::readRegularFile(picture).value_or("")), "");
    }
  }
  // The voice program gets only the data folder, neither the preferences file nor a clock, so it
  // has to learn from that folder that the ledger is locked.
  const std::vector<std::string> voice[] = {
      {"this-week"}, {"goals"}, {"goals", "--goal", goal}, {"ask", "How close am I to my goal Bike?"}, {"log"}};
  for (std::vector<std::string> words : voice) {
    words.insert(words.end(), {"--data-dir", data});
    HostOutcome outcome = host.runProgram(INTENTS_PROGRAM, words);
    EXPECT_EQ(outcome.status, 0) << joined(words) << outcome.err;
    EXPECT_EQ(amountIn(outcome.out + outcome.err), "") << joined(words) << outcome.out;
  }
}

}  // namespace
}  // namespace sparefold::testing
