// The desktop search provider on a real private session bus (the notification tests' private
// desktop, with no notification server), called as GNOME Shell calls it, through gdbus.
#include <glib.h>
#include <gtest/gtest.h>
#include <signal.h>  // NOLINT(modernize-deprecated-headers): kill() is POSIX's, not <csignal>'s
#include <sys/wait.h>

#include <sstream>

#include "sparefold/platform/Handles.h"
#include "tests/intents/RecordingDesktop.h"
#include "tests/intents/VoiceFolder.h"
#include "tests/support/ImageComparison.h"

namespace sparefold::intents {
namespace {

namespace fs = std::filesystem;
using testing::RecordingDesktop;
using testing::VoiceFolder;

// startProvider() waits for this name, call() sends to it and recordActivatedProvider() looks up
// its owner, so all three must see the name the provider takes on the bus.
constexpr const char* busName = "app.sparefold.Sparefold.SearchProvider";
constexpr const char* objectPath = "/app/sparefold/Sparefold/SearchProvider";
constexpr const char* interface = "org.gnome.Shell.SearchProvider2";

// The -1 stands for a program that could not be started or was ended by a signal, so a check
// against 0 fails for both.
struct Finished {
  int status = -1;
  std::string out;
};

// Blocks until the program has ended and keeps only its standard output; its standard error goes
// wherever the test's own goes. The child inherits the environment of this process, which is how
// gdbus reaches the private bus once SetUp has set the variables.
Finished runToEnd(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  // The pointers borrow from `arguments`, which outlives the call. The cast is needed only because
  // GLib takes a char** for argv.
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  gchar* out = nullptr;
  gint waitStatus = 0;
  bool started = g_spawn_sync(nullptr, argv.data(), nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr, &out, nullptr,
                              &waitStatus, nullptr);
  platform::GTextHandle ownedOut(out);
  // Leaves before the null `out` of a failed start could reach std::string. On success the
  // returned string copies the text before ownedOut is destroyed.
  if (!started) return {};
  return {WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1, out};
}

// gdbus's text of a call's reply, as GNOME Shell would get it.
std::string call(const std::string& method, const std::vector<std::string>& arguments) {
  // The arguments are GVariant text that gdbus parses, so an array of strings is passed as
  // ['bike'], brackets and quotes included.
  std::vector<std::string> command{"gdbus",    "call",     "--session",
                                   "--dest",   busName,    "--object-path",
                                   objectPath, "--method", std::string(interface) + "." + method};
  command.insert(command.end(), arguments.begin(), arguments.end());
  Finished finished = runToEnd(command);
  // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
  // function that returns a string.
  EXPECT_EQ(finished.status, 0) << method;
  return finished.out;
}

// Gives each test a bus and a voice folder. A test then either starts the provider itself with
// startProvider() or lets the bus start it and calls recordActivatedProvider(); TearDown ends the
// two kinds differently.
class SearchProvider : public ::testing::Test {
 protected:
  void SetUp() override {
    state_ = fs::path(::testing::TempDir()) / ("intents-bus-" + std::to_string(getpid()));
    fs::remove_all(state_);
    // The environment file read next is there only if the script succeeded. TearDown runs even
    // after this assertion fails, and then finds no provider to end.
    ASSERT_EQ(runToEnd({NOTIFY_ENV_SCRIPT, "start", state_.string(), "", "none"}).status, 0) << "no private bus";
    std::istringstream environment(RecordingDesktop::read(state_ / "env"));
    for (std::string line; std::getline(environment, line);) {
      // Split at the first '=' only, since a value can hold more of them: a bus address looks like
      // unix:path=/tmp/bus.
      auto equals = line.find('=');
      // Set in the test process itself, so gdbus and the provider inherit it. This has to happen
      // before either is started.
      setenv(line.substr(0, equals).c_str(), line.substr(equals + 1).c_str(), 1);
    }
    folder_.voiceDocument(testing::threeGoals);
  }

  void TearDown() override {
    // The providers go before the bus they are connected to. The ones started here are children of
    // the test and are waited for, so none is left as a zombie.
    for (GPid started : started_) {
      kill(started, SIGTERM);
      waitpid(started, nullptr, 0);
    }
    // This one was not started by the test, so there is no child to wait for. The guard matters:
    // kill() with -1, the starting value, would signal every process the user may signal.
    if (activated_ > 0) kill(activated_, SIGTERM);
    runToEnd({NOTIFY_ENV_SCRIPT, "stop", state_.string()});
    fs::remove_all(state_);
  }

  // The provider started by the test on the folder, once it holds its bus name.
  void startProvider() {
    std::vector<std::string> command{PROGRAM, "--data-dir", folder_.path().string(), "search-provider"};
    std::vector<char*> argv;
    argv.reserve(command.size() + 1);
    for (std::string& argument : command) argv.push_back(argument.data());
    argv.push_back(nullptr);
    GPid pid = 0;
    // Without G_SPAWN_DO_NOT_REAP_CHILD, GLib would not leave the child to be reaped here, and
    // TearDown's waitpid could not collect it.
    ASSERT_TRUE(
        g_spawn_async(nullptr, argv.data(), nullptr, G_SPAWN_DO_NOT_REAP_CHILD, nullptr, nullptr, &pid, nullptr));
    // Recorded before the wait below, so that TearDown ends the provider even if it never takes
    // its name.
    started_.push_back(pid);
    // The spawn returns before the provider is on the bus. Waiting up to 10 seconds for the name
    // keeps the first call from arriving too early.
    ASSERT_EQ(runToEnd({"gdbus", "wait", "--session", "--timeout", "10", busName}).status, 0);
  }

  // The provider the bus started on demand ends with the test, by its id as the bus reports it.
  void recordActivatedProvider() {
    std::string reply =
        runToEnd({"gdbus", "call", "--session", "--dest", "org.freedesktop.DBus", "--object-path",
                  "/org/freedesktop/DBus", "--method", "org.freedesktop.DBus.GetConnectionUnixProcessID", busName})
            .out;
    // "(uint32 12345,)"
    auto number = reply.find("uint32 ");
    // Skips the 7 characters of "uint32 ". In the sample reply the match is at 1, so the text from
    // 8 on is "12345,)" and stoi stops at the comma, giving 12345. With no match the id stays -1
    // and TearDown signals nothing.
    if (number != std::string::npos) activated_ = std::stoi(reply.substr(number + 7));
  }

  fs::path state_;
  VoiceFolder folder_;
  std::vector<GPid> started_;
  // -1 while no provider started by the bus has been recorded.
  pid_t activated_ = -1;
};

// Every term must begin some word of a result, in either case of letters, and goals are listed
// before actions. So 'l' finds the trip through "Lisbon", the laptop and "Log", while 'ike' does
// not find the bike. An empty reply prints as "@as []" because GVariant text has to name the type
// of an empty array.
TEST_F(SearchProvider, ListsTheGoalsAndActionsWithAWordBegunByEveryTerm) {
  startProvider();
  struct Case {
    std::string terms;
    std::string results;
  };
  const Case cases[] = {
      {"['bike']", "(['goal:bike'],)\n"},
      {"['LISBON', 'trip']", "(['goal:trip'],)\n"},
      {"['log']", "(['action:LogADiffIntent'],)\n"},
      {"['this', 'week']", "(['action:ShowThisWeekIntent'],)\n"},
      {"['how', 'close']", "(['action:ShowGoalsIntent'],)\n"},
      {"['sparefold']", "(['action:LogADiffIntent', 'action:ShowThisWeekIntent', 'action:ShowGoalsIntent'],)\n"},
      {"['l']", "(['goal:trip', 'goal:laptop', 'action:LogADiffIntent'],)\n"},
      {"['ike']", "(@as [],)\n"},  // terms begin words
      {"['spare']", "(['action:LogADiffIntent', 'action:ShowThisWeekIntent', 'action:ShowGoalsIntent'],)\n"},
      {"['boat']", "(@as [],)\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(call("GetInitialResultSet", {c.terms}), c.results) << c.terms;
    // The earlier results passed in do not narrow the search: with only 'goal:bike' given,
    // ['LISBON', 'trip'] must still answer 'goal:trip'.
    EXPECT_EQ(call("GetSubsearchResultSet", {"['goal:bike']", c.terms}), c.results) << c.terms;
  }
  // An id that no longer names a goal, here 'goal:gone', is left out of the reply; the call still
  // succeeds and describes the other two in the order asked.
  std::string metas = call("GetResultMetas", {"['goal:trip', 'action:ShowThisWeekIntent', 'goal:gone']"});
  EXPECT_EQ(
      metas,
      "([{'id': <'goal:trip'>, 'name': <'Trip to Lisbon'>, 'description': <'Lisbon is 70% there.'>}, "
      "{'id': <'action:ShowThisWeekIntent'>, 'name': <'This week'>, 'description': <'You kept $42 this week.'>}],)\n");
}

// The lock hides goals and actions alike, and also the description of a goal whose id the caller
// already knows.
TEST_F(SearchProvider, OffersNothingWhileTheLockIsOn) {
  folder_.lockOn();
  startProvider();
  for (const std::string terms : {"['bike']", "['log']", "['sparefold']"}) {
    EXPECT_EQ(call("GetInitialResultSet", {terms}), "(@as [],)\n") << terms;
  }
  EXPECT_EQ(call("GetResultMetas", {"['goal:bike']"}), "(@aa{sv} [],)\n");
}

TEST_F(SearchProvider, ActivatingAResultOpensItsLinkOrShowsTheGoalsCard) {
  startProvider();
  // The three arguments are the result's id, the search terms and a timestamp, as the GNOME Shell
  // interface defines them.
  EXPECT_EQ(call("ActivateResult", {"action:LogADiffIntent", "['log']", "0"}), "()\n");
  // openedLinks() also removes the log, so each check in this test sees only what its own
  // activation opened.
  EXPECT_EQ(RecordingDesktop::openedLinks(), "sparefold://log\n");

  EXPECT_EQ(call("ActivateResult", {"goal:trip", "['trip']", "0"}), "()\n");
  fs::path card = RecordingDesktop::runtimeFolder() / "sparefold-intents" / "goal-card.png";
  EXPECT_EQ(RecordingDesktop::openedLinks(), card.string() + "\n") << "the image viewer is given the card's file";
  auto drawn = testing::loadPng(card);
  ASSERT_TRUE(drawn.has_value());
  EXPECT_EQ(drawn->width, 720);

  // Turned on while the provider is running, so this passes only if the lock is looked at again
  // for each activation, not just at the start. The same goal that showed its card above now opens
  // the goals link instead.
  folder_.lockOn();
  EXPECT_EQ(call("ActivateResult", {"goal:trip", "['trip']", "0"}), "()\n");
  EXPECT_EQ(RecordingDesktop::openedLinks(), "sparefold://goals\n") << "a result kept from before the lock";
}

// No startProvider() here: nobody owns the name when the call is made, so the bus has to start the
// provider from the service file copied into its folder.
TEST_F(SearchProvider, TheBusStartsTheProviderOnDemand) {
  fs::copy_file(SERVICE_FILE, state_ / "services" / fs::path(SERVICE_FILE).filename());
  EXPECT_EQ(call("ActivateResult", {"action:LogADiffIntent", "['log']", "0"}), "()\n");
  // Asked while the provider still holds the name, since the bus can report a process only for a
  // name that has an owner. TearDown needs the id to end it.
  recordActivatedProvider();
  EXPECT_EQ(RecordingDesktop::openedLinks(), "sparefold://log\n");
}

}  // namespace
}  // namespace sparefold::intents
