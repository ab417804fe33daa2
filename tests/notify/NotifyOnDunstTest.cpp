// The helper program against a real notification server: dunst on a private session bus and X
// display, started for each test and ended by the process ids the start script recorded.
#include <absl/time/clock.h>
#include <absl/time/time.h>
#include <glib.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <thread>

#include "host/UnitCommandLine.h"
#include "sparefold/notify/freedesktop/FreedesktopCenter.h"
#include "sparefold/notify/freedesktop/RecordFile.h"
#include "sparefold/platform/FileDescriptor.h"
#include "sparefold/platform/Handles.h"

namespace sparefold::notify {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// What a program left behind. The status is -1 when it could not be started or was ended by a
// signal, which no expected status in these tests equals; the output is standard output alone.
struct Finished {
  int exitStatus;
  std::string output;
};

// A file that does not exist reads as empty text, so callers can poll a log before its first line
// is written, and an empty result stands for "nothing was recorded".
std::string read(const fs::path& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The stream is a temporary, so the text is flushed and the file closed at the end of its
// statement, before the file is made executable and anyone can run it.
void writeExecutable(const fs::path& path, const std::string& text) {
  std::ofstream(path) << text;
  fs::permissions(path, fs::perms::owner_all);
}

// Runs a program to its end, with the test's environment, and returns its status and output.
Finished runToEnd(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  gchar* output = nullptr;
  gint waitStatus = 0;
  GError* error = nullptr;
  bool started = g_spawn_sync(nullptr, argv.data(), nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr, &output, nullptr,
                              &waitStatus, &error);
  platform::GTextHandle ownedOutput(output);
  platform::GErrorHandle ownedError(error);
  if (!started) {
    ADD_FAILURE() << arguments[0] << ": " << error->message;
    return {-1, ""};
  }
  return {WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1, output};
}

// How long the tests wait for what should happen at once; the limit only bounds a failing test.
constexpr std::chrono::milliseconds shortly = 10s;

// How long the helper waits for the bus to start a notification server on demand. The test bus
// gives such a start exactly as long, so that the helper and the bus agree on whether a slow
// server came up; the tests' waits for a start are derived from it.
constexpr std::chrono::milliseconds serverStart = FreedesktopCenter::serverStartTimeout;

// Waits up to `limit` for `condition`, for what the test cannot be told of: a file another process
// writes, what the server displays.
bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds limit = shortly) {
  // The condition is tried before the clock is looked at, so it runs at least once, and once more
  // after the last sleep. The limit does not cut a running condition short: one that starts a
  // program can overrun it by that program's time.
  auto deadline = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(10ms);
  }
  return true;
}

// Waits up to `limit` for the session bus to have a notification server.
bool serverAppears(std::chrono::milliseconds limit = shortly) {
  // `gdbus wait` counts in whole seconds. Rounding up keeps the wait at least as long as asked:
  // 1500 ms becomes 2, and a fraction of a second becomes 1 rather than 0, which gdbus would take
  // as no limit at all.
  std::string seconds = std::to_string(std::chrono::ceil<std::chrono::seconds>(limit).count());
  return runToEnd({"gdbus", "wait", "--session", "--timeout", seconds, "org.freedesktop.Notifications"}).exitStatus ==
         0;
}

// The line `--status` prints after its values, the same in every state, so the expected outputs
// are a line of values plus this. `deniedStatus` is built from it during static initialisation and
// so has to stay below it in this file.
const std::string legend =
    "(authorization: 0 notDetermined, 1 denied, 2 authorized, 3 provisional; alertStyle: 0 none, 1 banner, "
    "2 alert; setting: 0 notSupported, 1 disabled, 2 enabled)\n";

// A private desktop whose notification server is running ("running"), started by the bus on
// demand ("activatable"), or not to be had ("none").
class NotifyOnDunst : public testing::Test {
 protected:
  NotifyOnDunst() = default;
  explicit NotifyOnDunst(std::string server) : server_(std::move(server)) {}

  void SetUp() override {
    // The process id keeps test processes that run side by side apart. Tests within one process
    // share the name, so the folder is emptied before it is filled again.
    folder_ = fs::path(testing::TempDir()) / ("notify-dunst-" + std::to_string(getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "bin");
    fs::create_directories(folder_ / "data" / "applications");
    fs::create_directories(folder_ / "config");
    // The script gets the state folder, the dunst configuration, the kind of server wanted and the
    // bus's start limit in milliseconds. It has to succeed before the `env` file it leaves can be
    // read below.
    Finished started = runToEnd({NOTIFY_ENV_SCRIPT, "start", (folder_ / "desktop").string(), TEST_DUNSTRC, server_,
                                 std::to_string(serverStart.count())});
    ASSERT_EQ(started.exitStatus, 0) << "the private desktop did not come up";
    std::istringstream environment(read(folder_ / "desktop" / "env"));
    for (std::string line; std::getline(environment, line);) {
      // Only the first equals sign separates name from value, because bus addresses hold more of
      // them: `DBUS_SESSION_BUS_ADDRESS=unix:path=/x` gives the value `unix:path=/x`.
      auto equals = line.find('=');
      setenv(line.substr(0, equals).c_str(), line.substr(equals + 1).c_str(), 1);
    }
    // These keep the user's own desktop out of the test: the helper's record, the link handlers
    // and the systemd units all land under `folder_`. The last variable names a folder that is
    // never created, so no application installed on the system can be chosen to open a link.
    setenv("XDG_STATE_HOME", (folder_ / "state").c_str(), 1);
    setenv("XDG_DATA_HOME", (folder_ / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (folder_ / "config").c_str(), 1);
    setenv("XDG_DATA_DIRS", (folder_ / "no-system-applications").c_str(), 1);
    // Saved before the change so that TearDown can put it back; otherwise each test in the process
    // would add another folder in front. The test's `bin` comes first so that its recording
    // `systemctl` is found before the real one.
    savedPath_ = std::getenv("PATH");
    setenv("PATH", ((folder_ / "bin").string() + ":" + savedPath_).c_str(), 1);
    setUpRecorders();
  }

  void TearDown() override {
    // Helpers still in the list have not been waited for, so their ids cannot have passed to other
    // processes. They end before the desktop does, and the folder goes last because the stop
    // script is given the desktop's state in it.
    for (GPid helper : background_) {
      kill(helper, SIGKILL);
      waitpid(helper, nullptr, 0);
    }
    runToEnd({NOTIFY_ENV_SCRIPT, "stop", (folder_ / "desktop").string()});
    setenv("PATH", savedPath_.c_str(), 1);
    fs::remove_all(folder_);
  }

  // A systemctl that records its arguments, and two applications that record the links they
  // are asked to open: the desktop's handler for "sparefold:" and "https:" links, and another.
  void setUpRecorders() {
    writeExecutable(folder_ / "bin" / "systemctl",
                    "#!/bin/sh\nprintf '%s\\n' \"$*\" >>'" + (folder_ / "systemctl.log").string() + "'\n");
    // Where GIO knows no handler it asks xdg-open, which must not reach the machine's own browser.
    writeExecutable(folder_ / "bin" / "xdg-open",
                    "#!/bin/sh\nprintf 'xdg-open %s\\n' \"$*\" >>'" + (folder_ / "opened.log").string() + "'\n");
    writeExecutable(folder_ / "recorder.sh",
                    "#!/bin/sh\nprintf '%s\\n' \"$*\" >>'" + (folder_ / "opened.log").string() + "'\n");
    auto application = [&](const std::string& id, const std::string& name, const std::string& tag,
                           const std::string& mimeTypes) {
      std::ofstream(folder_ / "data" / "applications" / id)
          << "[Desktop Entry]\nType=Application\nName=" << name << "\nExec=" << (folder_ / "recorder.sh").string()
          << " " << tag << " %u\nMimeType=" << mimeTypes << "\n";
    };
    application("recorder.desktop", "Recorder", "default", "x-scheme-handler/sparefold;x-scheme-handler/https;");
    application("other-browser.desktop", "Other Browser", "other", "");
    std::ofstream(folder_ / "config" / "mimeapps.list")
        << "[Default Applications]\nx-scheme-handler/sparefold=recorder.desktop\n"
           "x-scheme-handler/https=recorder.desktop\n";
  }

  static std::vector<std::string> helper(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), HELPER_PROGRAM);
    return arguments;
  }

  // Milliseconds since the Unix epoch, the form `--fire-ms` takes. It is worked out anew for each
  // post, because a post whose time is long past is not shown.
  static std::string dueNow() {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
  }

  // Starts a post due now that stays, as the notification's owner, while it is shown.
  GPid post(std::vector<std::string> options) {
    std::vector<std::string> arguments = helper({"--post", "--fire-ms", dueNow()});
    arguments.insert(arguments.end(), options.begin(), options.end());
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    GPid pid = 0;
    GError* error = nullptr;
    bool started =
        g_spawn_async(nullptr, argv.data(), nullptr, G_SPAWN_DO_NOT_REAP_CHILD, nullptr, nullptr, &pid, &error);
    platform::GErrorHandle ownedError(error);
    if (!started) {
      ADD_FAILURE() << error->message;
      return 0;
    }
    background_.push_back(pid);
    return pid;
  }

  // The helper's exit status once it has ended, or nothing while it still runs after `limit`.
  std::optional<int> ended(GPid pid, std::chrono::milliseconds limit = shortly) {
    // A descriptor that becomes readable when the process ends (glibc 2.36's pidfd_open is unusable
    // from C++: its header lacks the C linkage).
    platform::FileDescriptor process(static_cast<int>(syscall(SYS_pidfd_open, pid, 0)));
    if (!process.isOpen()) {
      ADD_FAILURE() << "pidfd_open: " << std::strerror(errno);
      return std::nullopt;
    }
    pollfd exit{.fd = process.get(), .events = POLLIN, .revents = 0};
    bool done = poll(&exit, 1, static_cast<int>(limit.count())) == 1;
    if (!done) return std::nullopt;
    int status = 0;
    waitpid(pid, &status, 0);
    std::erase(background_, pid);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // A dunstctl that fails gives -1, which matches no expected count, so `displays` keeps trying
  // while a server is still coming up.
  static int displayed() {
    Finished count = runToEnd({"dunstctl", "count", "displayed"});
    return count.exitStatus == 0 ? std::stoi(count.output) : -1;
  }

  static bool displays(int count, std::chrono::milliseconds limit = shortly) {
    return eventually([&] { return displayed() == count; }, limit);
  }

  // Each call is a new helper process, so what it lists cannot come from the poster's memory. An
  // empty list still prints the space after the count, hence "delivered=0 " in the tests.
  static std::string delivered() { return runToEnd(helper({"--delivered"})).output; }

  // Waits for the record to hold one notification, titled `title`, and returns it. The server may
  // show a notification before its poster has heard back and recorded it.
  std::optional<RecordedNotification> recorded(const std::string& title) const {
    std::optional<RecordedNotification> found;
    eventually([&] {
      std::vector<RecordedNotification> entries =
          RecordFile::decode(read(folder_ / "state" / "sparefold" / "notifications.json"))
              .value_or(std::vector<RecordedNotification>{});
      if (entries.size() == 1 && entries[0].title == title) found = entries[0];
      return found.has_value();
    });
    return found;
  }

  std::string opened() const { return read(folder_ / "opened.log"); }
  std::string systemctlCalls() const { return read(folder_ / "systemctl.log"); }

  std::string server_ = "running";
  fs::path folder_;
  std::string savedPath_;
  // Children started in the background and not yet waited for; `ended` takes out those it reaps.
  std::vector<GPid> background_;
};

TEST_F(NotifyOnDunst, APostIsShownAndALaterOneReplacesIt) {
  fs::path unit = folder_ / "config" / "systemd" / "user" / "com.sparefold.push.1.timer";
  fs::create_directories(unit.parent_path());
  std::ofstream(unit) << "[Timer]\n";
  GPid first = post({"--label", "com.sparefold.push.1", "--plist", unit.string(), "--title", "You kept $12"});
  ASSERT_TRUE(displays(1));
  EXPECT_TRUE(eventually([&] { return !fs::exists(unit); })) << "the job's unit file is removed";
  EXPECT_TRUE(eventually([&] { return systemctlCalls() == "--user disable --now -- com.sparefold.push.1.timer\n"; }))
      << systemctlCalls();
  EXPECT_EQ(delivered(), "delivered=1 [feedback-push You kept $12]\n");

  GPid second = post({"--label", "com.sparefold.push.2", "--title", "You kept $40"});
  EXPECT_EQ(ended(first), 0) << "the earlier post hands its notification over";
  EXPECT_TRUE(eventually([&] { return delivered() == "delivered=1 [feedback-push You kept $40]\n"; })) << delivered();
  EXPECT_EQ(displayed(), 1);
  EXPECT_EQ(runToEnd({"dunstctl", "action", "0"}).exitStatus, 0);
  EXPECT_EQ(ended(second), 0) << "the later post owns the notification and takes its click";
  EXPECT_TRUE(eventually([&] { return opened() == "default sparefold://feedback\n"; })) << opened();
}

TEST_F(NotifyOnDunst, AClickOpensTheLinkThenTheHelperEnds) {
  struct Case {
    std::vector<std::string> options;
    std::string opened;
  };
  // In turn: a link whose `?` and `&` must arrive untouched, the link used when none is given, and
  // a named application that wins over the desktop's default handler.
  const Case cases[] = {
      {{"--url", "https://example.invalid/e2e?a=1&b=2"}, "default https://example.invalid/e2e?a=1&b=2\n"},
      {{}, "default sparefold://feedback\n"},
      {{"--url", "sparefold://goals", "--app", "Other Browser"}, "other sparefold://goals\n"},
  };
  for (const Case& c : cases) {
    // The recorder appends, so without this the second case would find the first case's line as
    // well.
    fs::remove(folder_ / "opened.log");
    GPid owner = post(c.options);
    ASSERT_TRUE(displays(1));
    EXPECT_EQ(runToEnd({"dunstctl", "action", "0"}).exitStatus, 0);
    EXPECT_EQ(ended(owner), 0);
    EXPECT_TRUE(eventually([&] { return opened() == c.opened; })) << opened();
    // This also readies the next round, whose wait for one displayed notification must not be met
    // by this one.
    EXPECT_TRUE(displays(0)) << "the helper withdraws the clicked notification";
    EXPECT_EQ(delivered(), "delivered=0 \n");
  }
}

TEST(FreedesktopCenter, OnlySparefoldAndHttpsLinksOpenOnAClick) {
  for (const char* url :
       {"sparefold://week", "sparefold:feedback", "https://example.invalid/", "HTTPS://x", "Sparefold://goals"}) {
    EXPECT_TRUE(FreedesktopCenter::opensOnClick(url)) << url;
  }
  for (const char* url : {"file:///etc/passwd", "http://example.invalid/", "https", "https//x", "/usr/bin/xterm",
                          "sparefoldx://week", "x-scheme:sparefold:", "javascript:alert(1)", "", " https://x"}) {
    EXPECT_FALSE(FreedesktopCenter::opensOnClick(url)) << url;
  }
}

TEST_F(NotifyOnDunst, AClickOnAnyOtherLinkOpensNothing) {
  for (const char* url :
       {"file:///etc/passwd", "http://example.invalid/", "mailto:a@example.invalid", "sparefold://week"}) {
    GPid owner = post({"--url", url});
    ASSERT_TRUE(displays(1)) << url;
    EXPECT_EQ(runToEnd({"dunstctl", "action", "0"}).exitStatus, 0);
    EXPECT_EQ(ended(owner), 0) << "the click still ends the helper: " << url;
    ASSERT_TRUE(displays(0)) << url;
  }
  EXPECT_TRUE(eventually([&] { return opened() == "default sparefold://week\n"; })) << opened();
}

TEST_F(NotifyOnDunst, ClearWithdrawsTheNotification) {
  GPid owner = post({"--title", "Kept"});
  ASSERT_TRUE(displays(1));
  ASSERT_TRUE(recorded("Kept")) << "a clear withdraws what the record holds";
  // The clear is a separate process that never saw the post, so the record is its only way to the
  // notification. The poster then ends by itself, because its notification was closed, and opens
  // nothing.
  Finished clear = runToEnd(helper({"--clear"}));
  EXPECT_EQ(clear.exitStatus, 0);
  EXPECT_EQ(clear.output, "");
  EXPECT_EQ(displayed(), 0);
  EXPECT_EQ(ended(owner), 0);
  EXPECT_EQ(delivered(), "delivered=0 \n");
  EXPECT_EQ(opened(), "");
}

// Whatever stands where the record is kept, every mode that reads it ends at once with status 0, and
// the next change sets it aside and starts a new record.
TEST_F(NotifyOnDunst, AnUnreadableRecordNeitherStopsNorHoldsUpAnyMode) {
  fs::path record = folder_ / "state" / "sparefold" / "notifications.json";
  const std::function<void()> unreadable[] = {
      [&] { std::ofstream(record) << std::string(100'000, '['); },
      [&] { ASSERT_EQ(mkfifo(record.c_str(), 0600), 0); },
  };
  for (const auto& make : unreadable) {
    fs::remove_all(record.parent_path());
    fs::create_directories(record.parent_path());
    make();
    EXPECT_EQ(runToEnd(helper({"--delivered"})).output, "delivered=0 \n");
    EXPECT_EQ(runToEnd(helper({"--clear"})).exitStatus, 0);
    ASSERT_TRUE(fs::is_regular_file(record)) << "set aside and replaced, so that the test itself can read it";
    GPid owner = post({"--title", "Kept"});
    ASSERT_TRUE(recorded("Kept"));
    EXPECT_EQ(delivered(), "delivered=1 [feedback-push Kept]\n");
    EXPECT_EQ(runToEnd(helper({"--clear"})).exitStatus, 0);
    EXPECT_EQ(ended(owner), 0);
    EXPECT_EQ(displayed(), 0);
  }
}

TEST_F(NotifyOnDunst, ADismissedNotificationOpensNothing) {
  GPid owner = post({"--title", "Kept"});
  ASSERT_TRUE(displays(1));
  EXPECT_EQ(runToEnd({"dunstctl", "close"}).exitStatus, 0);
  EXPECT_EQ(ended(owner), 0);
  EXPECT_EQ(delivered(), "delivered=0 \n");
  EXPECT_EQ(opened(), "");
}

TEST_F(NotifyOnDunst, StatusFollowsDoNotDisturb) {
  Finished shown = runToEnd(helper({"--status"}));
  EXPECT_EQ(shown.exitStatus, 0);
  EXPECT_EQ(shown.output, "authorization=2 alert=2 alertStyle=1 sound=0 notificationCenter=0 lockScreen=0\n" + legend);
  ASSERT_EQ(runToEnd({"dunstctl", "set-paused", "true"}).exitStatus, 0);
  EXPECT_EQ(runToEnd(helper({"--status"})).output,
            "authorization=2 alert=1 alertStyle=0 sound=0 notificationCenter=0 lockScreen=0\n" + legend);
}

TEST_F(NotifyOnDunst, AStalePostOnlyRemovesTheJob) {
  // Time 0 is the Unix epoch, far too long ago to show. The helper is run to its end here, so the
  // checks below need no polling.
  Finished stale = runToEnd(helper({"--post", "--label", "com.sparefold.push.1", "--fire-ms", "0", "--title", "Late"}));
  EXPECT_EQ(stale.exitStatus, 0);
  EXPECT_EQ(stale.output, "");
  EXPECT_EQ(systemctlCalls(), "--user disable --now -- com.sparefold.push.1.timer\n");
  EXPECT_EQ(displayed(), 0);
  EXPECT_EQ(delivered(), "delivered=0 \n");
}

// The whole road of a scheduled notice: `sparefold schedule` writes a plan's check-in as a timer, and
// the timer's command line, run as systemd would run it, posts the notice and removes its own timer.
TEST_F(NotifyOnDunst, AScheduledCheckInsTimerCommandPostsItAndRemovesTheTimer) {
  // The plan is made six minutes ago to be checked in at once, which is five minutes on at the
  // earliest: it fell due a minute ago.
  std::string sixMinutesAgo = absl::FormatTime(absl::RFC3339_sec, absl::Now() - absl::Minutes(6), absl::UTCTimeZone());
  setenv("SPAREFOLD_NOTIFY_PROGRAM", HELPER_PROGRAM, 1);
  auto host = [&](std::vector<std::string> words) {
    words.insert(words.begin(), {HOST_PROGRAM, "--data-dir", (folder_ / "ledger").string(), "--preferences",
                                 (folder_ / "preferences.json").string(), "--now", sixMinutesAgo});
    return runToEnd(words);
  };
  ASSERT_EQ(host({"init"}).exitStatus, 0);
  Finished plan = host({"--json", "plan", "add", "Shoes", "80", "--check-in", sixMinutesAgo});
  ASSERT_EQ(plan.exitStatus, 0);
  ASSERT_EQ(host({"schedule"}).exitStatus, 0);
  fs::path units = folder_ / "config" / "systemd" / "user";
  std::vector<fs::path> timers;
  for (const auto& entry : fs::directory_iterator(units)) {
    if (entry.path().extension() == ".timer") timers.push_back(entry.path());
  }
  ASSERT_EQ(timers.size(), 1U);
  std::string label = timers[0].stem().string();
  EXPECT_TRUE(label.starts_with("com.sparefold.") && label.find(".checkin.") != std::string::npos) << label;
  std::vector<std::string> command = units::serviceCommand(read(units / (label + ".service")));
  ASSERT_FALSE(command.empty());
  fs::remove(folder_ / "systemctl.log");

  // Run as the timer runs it; the helper stays while its notification is shown.
  std::vector<char*> argv;
  argv.reserve(command.size() + 1);
  for (std::string& word : command) argv.push_back(word.data());
  argv.push_back(nullptr);
  GPid pid = 0;
  ASSERT_TRUE(g_spawn_async(nullptr, argv.data(), nullptr, G_SPAWN_DO_NOT_REAP_CHILD, nullptr, nullptr, &pid, nullptr));
  background_.push_back(pid);
  ASSERT_TRUE(displays(1));
  // The helper records the post once the server has answered with its id, a moment after it shows.
  EXPECT_TRUE(eventually([&] { return delivered() == "delivered=1 [feedback-push Check in: Shoes]\n"; }))
      << delivered();
  EXPECT_TRUE(eventually([&] { return !fs::exists(timers[0]); })) << "the timer removes its own unit file";
  EXPECT_TRUE(eventually([&] { return systemctlCalls() == "--user disable --now -- " + label + ".timer\n"; }))
      << systemctlCalls();
}

TEST_F(NotifyOnDunst, ARestartedServerNeitherListsNorReplacesOldNotifications) {
  // Someone else's notification first, so that the helper's id is not the one a new server gives first.
  runToEnd({"gdbus", "call", "--session", "--dest", "org.freedesktop.Notifications", "--object-path",
            "/org/freedesktop/Notifications", "--method", "org.freedesktop.Notifications.Notify", "other", "0", "",
            "Other", "", "[]", "{}", "0"});
  GPid owner = post({"--title", "Before"});
  ASSERT_TRUE(displays(2));
  std::optional<RecordedNotification> before = recorded("Before");
  ASSERT_TRUE(before);
  ASSERT_EQ(runToEnd({NOTIFY_ENV_SCRIPT, "restart-server", (folder_ / "desktop").string(), TEST_DUNSTRC}).exitStatus,
            0);
  EXPECT_EQ(ended(owner), 0) << "the notification went with its server";
  EXPECT_EQ(delivered(), "delivered=0 \n");

  post({"--title", "After"});
  ASSERT_TRUE(displays(1));
  std::optional<RecordedNotification> after = recorded("After");
  ASSERT_TRUE(after);
  EXPECT_NE(after->serverId, before->serverId) << "a new server's own id, never one the old server gave out";
  EXPECT_EQ(delivered(), "delivered=1 [feedback-push After]\n");
}

// The helper and its desktop program in the installation's layout under a folder of the test's own;
// returns the helper. `desktopProgram` is what is installed as the desktop program.
fs::path installHelper(const fs::path& prefix, const std::function<void(const fs::path&)>& desktopProgram) {
  fs::path programFolder = prefix / INSTALL_BINDIR;
  fs::path desktopFolder = prefix / INSTALL_LIBEXECDIR / "sparefold";
  fs::create_directories(programFolder);
  fs::create_directories(desktopFolder);
  fs::copy_file(HELPER_PROGRAM, programFolder / "sparefold-notify");
  desktopProgram(desktopFolder / fs::path(DESKTOP_PROGRAM).filename());
  return programFolder / "sparefold-notify";
}

TEST_F(NotifyOnDunst, AnInstalledHelperFindsItsDesktopProgramWhereItIsInstalled) {
  fs::path installed =
      installHelper(folder_ / "installed", [](const fs::path& path) { fs::copy_file(DESKTOP_PROGRAM, path); });
  EXPECT_EQ(runToEnd({installed.string(), "--status"}).output,
            "authorization=2 alert=2 alertStyle=1 sound=0 notificationCenter=0 lockScreen=0\n" + legend);
}

// Between helper and desktop program there is nothing but the command line: a stale post never
// starts the desktop program, a due one does, and its notification is shown.
TEST_F(NotifyOnDunst, OnlyAPostThatIsDueStartsTheDesktopProgram) {
  fs::path started = folder_ / "desktop-program.log";
  fs::path installed = installHelper(folder_ / "installed", [&](const fs::path& path) {
    writeExecutable(path, "#!/bin/sh\necho started >>'" + started.string() + "'\nexec '" DESKTOP_PROGRAM "' \"$@\"\n");
  });
  Finished stale = runToEnd({installed.string(), "--post", "--label", "com.sparefold.push.1", "--fire-ms", "0"});
  EXPECT_EQ(stale.exitStatus, 0);
  EXPECT_EQ(systemctlCalls(), "--user disable --now -- com.sparefold.push.1.timer\n");
  EXPECT_FALSE(fs::exists(started)) << "the stale post is the helper's alone";

  fs::remove(folder_ / "systemctl.log");
  std::vector<std::string> due = {installed.string(), "--post", "--label", "com.sparefold.push.2",
                                  "--fire-ms",        dueNow(), "--title", "You kept $12"};
  std::vector<char*> argv;
  argv.reserve(due.size() + 1);
  for (std::string& word : due) argv.push_back(word.data());
  argv.push_back(nullptr);
  GPid owner = 0;
  ASSERT_TRUE(
      g_spawn_async(nullptr, argv.data(), nullptr, G_SPAWN_DO_NOT_REAP_CHILD, nullptr, nullptr, &owner, nullptr));
  background_.push_back(owner);
  ASSERT_TRUE(displays(1));
  EXPECT_EQ(read(started), "started\n");
  EXPECT_TRUE(eventually([&] { return delivered() == "delivered=1 [feedback-push You kept $12]\n"; })) << delivered();
  EXPECT_TRUE(eventually([&] { return systemctlCalls() == "--user disable --now -- com.sparefold.push.2.timer\n"; }))
      << systemctlCalls();
  EXPECT_EQ(runToEnd({"dunstctl", "action", "0"}).exitStatus, 0);
  EXPECT_EQ(ended(owner), 0) << "the process the job started is the one that takes the click";
  EXPECT_TRUE(eventually([&] { return opened() == "default sparefold://feedback\n"; })) << opened();
}

class NotifyWithActivatableServer : public NotifyOnDunst {
 protected:
  NotifyWithActivatableServer() : NotifyOnDunst("activatable") {}
};

TEST_F(NotifyWithActivatableServer, NotDeterminedUntilAuthorizeStartsTheServer) {
  // Asking for the status must not itself start the server, so the answer is 0, not determined,
  // until `--authorize` causes the start.
  EXPECT_EQ(runToEnd(helper({"--status"})).output,
            "authorization=0 alert=0 alertStyle=0 sound=0 notificationCenter=0 lockScreen=0\n" + legend);
  Finished authorize = runToEnd(helper({"--authorize"}));
  EXPECT_EQ(authorize.exitStatus, 0);
  EXPECT_EQ(authorize.output, "");
  EXPECT_EQ(runToEnd(helper({"--status"})).output,
            "authorization=2 alert=2 alertStyle=1 sound=0 notificationCenter=0 lockScreen=0\n" + legend);
}

TEST_F(NotifyWithActivatableServer, APostAsksForPermissionThenShows) {
  post({"--label", "com.sparefold.push.1", "--title", "You kept $12"});
  // The limit covers two waits in a row: the bus starting the server, then the notification
  // appearing.
  EXPECT_TRUE(displays(1, serverStart + shortly)) << "shown once the bus has started the server";
  EXPECT_TRUE(eventually([&] { return systemctlCalls() == "--user disable --now -- com.sparefold.push.1.timer\n"; }));
  EXPECT_EQ(delivered(), "delivered=1 [feedback-push You kept $12]\n");
}

class NotifyWithoutServer : public NotifyOnDunst {
 protected:
  NotifyWithoutServer() : NotifyOnDunst("none") {}
};

TEST_F(NotifyWithoutServer, APostIsDeniedAndOnlyRemovesTheJob) {
  GPid denied = post({"--label", "com.sparefold.push.1", "--title", "You kept $12"});
  EXPECT_EQ(ended(denied), 0);
  EXPECT_EQ(systemctlCalls(), "--user disable --now -- com.sparefold.push.1.timer\n");
  EXPECT_EQ(delivered(), "delivered=0 \n");
  // Being refused is an answer and not an error, so the command still ends with 0; the refusal
  // shows in the status, as authorization 1.
  EXPECT_EQ(runToEnd(helper({"--authorize"})).exitStatus, 0);
  EXPECT_EQ(runToEnd(helper({"--status"})).output,
            "authorization=1 alert=0 alertStyle=0 sound=0 notificationCenter=0 lockScreen=0\n" + legend);
}

// A notification server of the test's own (fake-notification-server) on the private bus, for what
// dunst cannot show: other capabilities, the exact call the helper makes, signals for other ids.
class NotifyOnFakeServer : public NotifyOnDunst {
 protected:
  NotifyOnFakeServer() : NotifyOnDunst("none") {}

  void TearDown() override {
    // The id is 0 when a test started no server, and kill with 0 would signal this whole process
    // group. The server is reaped before the base class stops the bus and removes the folder
    // holding its log.
    if (fakeServer_ != 0) {
      kill(fakeServer_, SIGTERM);
      waitpid(fakeServer_, nullptr, 0);
    }
    NotifyOnDunst::TearDown();
  }

  void startServer(const std::string& capabilities) {
    std::string log = (folder_ / "server.log").string();
    char* argv[] = {const_cast<char*>(FAKE_SERVER), const_cast<char*>(capabilities.c_str()), log.data(), nullptr};
    ASSERT_TRUE(
        g_spawn_async(nullptr, argv, nullptr, G_SPAWN_DO_NOT_REAP_CHILD, nullptr, nullptr, &fakeServer_, nullptr));
    // A helper run before the server owns its name on the bus would find no server and take itself
    // to be denied.
    ASSERT_TRUE(serverAppears());
  }

  static void fake(const char* method, const std::string& id, const std::string& argument) {
    Finished call =
        runToEnd({"gdbus", "call", "--session", "--dest", "org.freedesktop.Notifications", "--object-path",
                  "/org/freedesktop/Notifications", "--method", std::string("test.Fake.") + method, id, argument});
    EXPECT_EQ(call.exitStatus, 0) << method;
  }

  std::string serverLog() const { return read(folder_ / "server.log"); }

  // Waits for exactly `count` posts, counted by the word NOTIFY in the server's log, so no title
  // or body used with it may contain that word. More posts than asked for fail as too few do.
  bool posted(const std::string& count) const {
    return eventually([&] {
      std::string log = serverLog();
      std::size_t lines = 0;
      for (std::size_t at = log.find("NOTIFY"); at != std::string::npos; at = log.find("NOTIFY", at + 1)) ++lines;
      return std::to_string(lines) == count;
    });
  }

  GPid fakeServer_ = 0;
};

TEST_F(NotifyOnFakeServer, SettingsFollowTheServersCapabilities) {
  // Compared with the status on dunst, "sound" turns sound from 0 to 2 and "persistence" does the
  // same for notificationCenter.
  startServer("actions,body,persistence,sound");
  EXPECT_EQ(runToEnd(helper({"--status"})).output,
            "authorization=2 alert=2 alertStyle=1 sound=2 notificationCenter=2 lockScreen=0\n" + legend);
}

TEST_F(NotifyOnFakeServer, APostSaysWhoItIsAndHowToReplaceIt) {
  startServer("actions,body,body-markup");
  post({"--title", "Kept \"$12\"", "--body", "Lunch & <coffee>"});
  ASSERT_TRUE(posted("1"));
  std::string first = serverLog();
  EXPECT_NE(first.find("NOTIFY id=1 replaces=0 app=Sparefold summary=Kept \"$12\" "
                       "body=Lunch &amp; &lt;coffee&gt; actions=['default', 'Open'] "),
            std::string::npos)
      << first;
  for (const char* hint :
       {"'desktop-entry': <'sparefold-notify'>", "'urgency': <byte 0x01>", "'x-dunst-stack-tag': <'feedback-push'>"}) {
    EXPECT_NE(first.find(hint), std::string::npos) << hint;
  }
  EXPECT_NE(first.find("timeout=-1"), std::string::npos);
  ASSERT_TRUE(recorded("Kept \"$12\"")) << "a post replaces what the record holds";
  post({"--title", "Again"});
  ASSERT_TRUE(posted("2"));
  EXPECT_NE(serverLog().find("NOTIFY id=1 replaces=1 app=Sparefold summary=Again"), std::string::npos) << serverLog();
}

TEST_F(NotifyOnFakeServer, OnlyItsOwnNotificationsClickEndsTheWait) {
  startServer("actions,body");
  GPid owner = post({"--url", "sparefold://week"});
  ASSERT_TRUE(posted("1"));
  // The helper's notification has id 1, so both signals for id 7 concern someone else's.
  fake("Invoke", "7", "default");
  fake("Close", "7", "2");
  // Nothing tells of a signal that was rightly ignored, so the helper gets a moment to react wrongly.
  EXPECT_EQ(ended(owner, 500ms), std::nullopt) << "signals about another notification are not ours";
  fake("Invoke", "1", "default");
  EXPECT_EQ(ended(owner), 0);
  EXPECT_TRUE(eventually([&] { return opened() == "default sparefold://week\n"; })) << opened();
  EXPECT_NE(serverLog().find("CLOSE id=1"), std::string::npos) << "the clicked notification is withdrawn";
}

TEST_F(NotifyOnFakeServer, AnExpiredBannerStaysListedAndClickable) {
  startServer("actions,body");
  GPid owner = post({"--title", "Kept"});
  ASSERT_TRUE(recorded("Kept"));
  // Reason 1 is an expiry: the banner is gone but the notification still counts as delivered,
  // unlike one the user dismissed.
  fake("Close", "1", "1");
  EXPECT_EQ(delivered(), "delivered=1 [feedback-push Kept]\n");
  // Had the expiry ended the wait, no one would be there for the click.
  fake("Invoke", "1", "default");
  EXPECT_EQ(ended(owner), 0);
  EXPECT_TRUE(eventually([&] { return opened() == "default sparefold://feedback\n"; })) << opened();
  EXPECT_EQ(delivered(), "delivered=0 \n");
}

TEST_F(NotifyOnFakeServer, WithoutClicksToWaitForThePostEndsAtOnce) {
  // Without "actions" the server can report no click, so the helper has nothing to stay for. The
  // notification remains listed after its poster has ended.
  startServer("body");
  GPid owner = post({"--label", "com.sparefold.push.1", "--title", "Kept"});
  EXPECT_EQ(ended(owner), 0);
  EXPECT_EQ(systemctlCalls(), "--user disable --now -- com.sparefold.push.1.timer\n");
  EXPECT_EQ(delivered(), "delivered=1 [feedback-push Kept]\n");
}

// Runs the helper at `program` with the test's environment less `unset`.
Finished runWithout(const std::string& program, const std::vector<std::string>& arguments,
                    const std::vector<const char*>& unset) {
  // The list is a copy, so this process keeps its own variables. Each call takes the list over and
  // may return it at another address, which is why the result is assigned back and only the last
  // pointer gets an owner.
  gchar** environment = g_get_environ();
  for (const char* variable : unset) environment = g_environ_unsetenv(environment, variable);
  // With no bus address set, GDBus looks for a socket named `bus` in the runtime folder. Pointing
  // that at a folder that does not exist keeps the helper from finding the session bus of whoever
  // runs the tests.
  platform::GStrvHandle ownedEnvironment(g_environ_setenv(environment, "XDG_RUNTIME_DIR", "/nonexistent", TRUE));
  std::vector<char*> argv = {const_cast<char*>(program.c_str())};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  gchar* output = nullptr;
  gint waitStatus = 0;
  bool started = g_spawn_sync(nullptr, argv.data(), ownedEnvironment.get(), G_SPAWN_DEFAULT, nullptr, nullptr, &output,
                              nullptr, &waitStatus, nullptr);
  platform::GTextHandle ownedOutput(output);
  EXPECT_TRUE(started) << program;
  return {started && WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1, output != nullptr ? output : ""};
}

const std::string deniedStatus =
    "authorization=1 alert=0 alertStyle=0 sound=0 notificationCenter=0 lockScreen=0\n" + legend;

TEST(NotifyWithoutDesktop, WithoutASessionBusNothingCanBeShown) {
  // The display variables go too, because a bus client without an address may try to find or
  // launch a bus through the X display.
  std::vector<const char*> noBus = {"DBUS_SESSION_BUS_ADDRESS", "DISPLAY", "WAYLAND_DISPLAY"};
  EXPECT_EQ(runWithout(HELPER_PROGRAM, {"--status"}, noBus).output, deniedStatus);
  Finished delivered = runWithout(HELPER_PROGRAM, {"--delivered"}, noBus);
  EXPECT_EQ(delivered.exitStatus, 0);
  EXPECT_EQ(delivered.output, "delivered=0 \n");
}

}  // namespace
}  // namespace sparefold::notify
