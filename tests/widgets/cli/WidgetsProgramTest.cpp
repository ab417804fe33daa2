/*
 * Runs the real widgets program as a child process and checks its exit status, its output and the
 * files it writes. Each test gets a temporary folder holding a ledger, preferences and a small
 * fake desktop, and an environment built from scratch, so the tester's own session does not leak
 * in. Short commands run to their end and return their output at once; following commands stay
 * alive behind a pipe, are read line by line while the test changes files under them, and must
 * then end on their own or by a signal. JSON answers are looked up by slash-separated paths.
 */
#include <glib.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>  // NOLINT(modernize-deprecated-headers): kill() is POSIX's, not <csignal>'s
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <ranges>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "sparefold/goals/Goal.h"
#include "sparefold/json/Parser.h"
#include "sparefold/platform/Handles.h"

namespace sparefold {
namespace {

namespace fs = std::filesystem;

// A status of -1 means that the program did not start or did not exit normally, for instance
// because a signal killed it.
struct Finished {
  int status = -1;
  std::string out;
  std::string err;
};

// A file that does not exist reads as an empty string. The tests that poll for a file to be filled
// or to change rely on that.
std::string read(const fs::path& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Replaces the file's whole content. The temporary stream is closed at the end of the statement,
// so the text is written out before the caller goes on to start a program that reads it.
void write(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

void executable(const fs::path& path, const std::string& text) {
  write(path, text);
  fs::permissions(path, fs::perms::owner_all);
}

// A program left running, its answers read line by line from its output pipe; ended by its process
// id, at the latest when the test ends.
class Followed {
 public:
  // Takes over both the process and the descriptor: the destructor closes the one and kills and
  // reaps the other.
  Followed(GPid pid, int out) : pid_(pid), out_(out) {}
  // A copy would close the same descriptor and kill the same process id a second time.
  Followed(const Followed&) = delete;
  Followed& operator=(const Followed&) = delete;
  ~Followed() {
    closeOutput();
    // Zero marks a process that `ended` has already reaped. Going on would be harmful, since
    // kill() takes 0 as the caller's whole process group, the test program included.
    if (pid_ == 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    g_spawn_close_pid(pid_);
  }

  // The next line it prints, waited for a generous while (only a failing test waits it out); none
  // when it ends or prints nothing.
  std::optional<std::string> nextLine() {
    // One read can bring part of a line or several lines. The loop reads only while no full line
    // is buffered, so lines that arrived together are handed out by later calls without waiting.
    while (buffered_.find('\n') == std::string::npos) {
      pollfd readable{out_, POLLIN, 0};
      // The 20 seconds apply to each wait for more bytes. A closed writing end also wakes poll;
      // the read then returns 0 and the answer is none.
      if (::poll(&readable, 1, 20'000) != 1) return std::nullopt;
      char chunk[4096];
      const ssize_t count = ::read(out_, chunk, sizeof chunk);
      if (count <= 0) return std::nullopt;
      buffered_.append(chunk, static_cast<std::size_t>(count));
    }
    const std::size_t end = buffered_.find('\n');
    std::string line = buffered_.substr(0, end);
    buffered_.erase(0, end + 1);
    return line;
  }

  // The reader goes away.
  void closeOutput() {
    // The descriptor becomes -1 so that the destructor does not close it again after a test has
    // done so; by then the number could belong to another file.
    if (out_ >= 0) ::close(out_);
    out_ = -1;
  }

  // Its exit status once it has ended on its own or by `signal`; -1 when it still runs after a
  // generous while or ended otherwise.
  int ended(int signal = 0) {
    // Once a status has been returned the process id is 0, so do not call this again with a
    // signal.
    if (signal != 0) ::kill(pid_, signal);
    int waitStatus = 0;
    // 400 attempts with 50 ms between them make about 20 seconds. WNOHANG keeps each attempt from
    // blocking, so a program that never ends fails the test and does not hang it.
    for (int attempt = 0; attempt < 400; ++attempt) {
      if (::waitpid(pid_, &waitStatus, WNOHANG) == pid_) {
        // Clearing the id together with the reaping tells the destructor that nothing is left to
        // kill; the system may give a reaped id to another process.
        g_spawn_close_pid(std::exchange(pid_, 0));
        // Death by a signal gives -1, so a test that sends SIGTERM and expects 0 proves that the
        // program caught the signal and left in order.
        return WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1;
      }
      g_usleep(50'000);
    }
    return -1;
  }

 private:
  GPid pid_;
  int out_;
  // Bytes read from the pipe but not yet returned as a line.
  std::string buffered_;
};

// A session of its own for each test: Sparefold's folder with the fixture ledger, a preferences file,
// the Berlin time zone with German (Monday) weeks, and a desktop whose handler of sparefold: links
// records what it is asked to open.
class WidgetsProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the unique name over the six X's, so the pattern must be a writable string
    // and not a temporary path.
    std::string pattern = (fs::temp_directory_path() / "sparefold-widgets-XXXXXX").string();
    root_ = ::mkdtemp(pattern.data());
    fs::create_directories(dataDir() / "GoalPhotos");
    fs::create_directories(root_ / "xdg-data" / "applications");
    fs::create_directories(root_ / "xdg-config");
    fs::create_directories(root_ / "bin");
    fs::copy_file(fs::path(STATE_FIXTURES_DIR) / "native-state.json", dataDir() / "state.json");
    write(preferences(), "{}");
    // Appends its first argument as one line to opened.log, so a test sees both which link was
    // opened and how often.
    executable(root_ / "recorder.sh", "#!/bin/sh\nprintf '%s\\n' \"$1\" >>'" + opened().string() + "'\n");
    // Stands first in PATH, so an attempt to open a link through xdg-open fails with 3 and never
    // reaches the tester's real desktop.
    executable(root_ / "bin" / "xdg-open", "#!/bin/sh\nexit 3\n");
    write(root_ / "xdg-data" / "applications" / "recorder.desktop",
          "[Desktop Entry]\nType=Application\nName=Recorder\nExec=" + (root_ / "recorder.sh").string() +
              " %u\nMimeType=x-scheme-handler/sparefold;\n");
    handlesLinks(true);
  }
  void TearDown() override { fs::remove_all(root_); }

  fs::path dataDir() const { return root_ / "Sparefold"; }
  fs::path preferences() const { return root_ / "preferences.json"; }
  fs::path opened() const { return root_ / "opened.log"; }

  // Turning links off clears the default and also deletes the desktop entry, whose MimeType line
  // would by itself still offer the recorder as a handler. Passing true rewrites only the default,
  // so it does not undo an earlier false; the entry comes from SetUp.
  void handlesLinks(bool handles) const {
    write(root_ / "xdg-config" / "mimeapps.list",
          handles ? "[Default Applications]\nx-scheme-handler/sparefold=recorder.desktop\n" : "");
    if (!handles) fs::remove(root_ / "xdg-data" / "applications" / "recorder.desktop");
  }

  // The program with these arguments after the folder, preferences and moment options.
  Finished run(std::vector<std::string> arguments, bool withFolder = true) const {
    std::vector<std::string> line{SPAREFOLD_WIDGETS_PROGRAM};
    // Help and usage errors are tested without the folder options, so that the arguments under
    // test are the whole command line.
    if (withFolder) {
      line.insert(line.end(), {"--data-dir", dataDir().string(), "--preferences", preferences().string()});
    }
    line.insert(line.end(), arguments.begin(), arguments.end());
    return spawn(line);
  }

  // Blocks until the program ends and collects both outputs, so it suits only commands that end by
  // themselves.
  Finished spawn(const std::vector<std::string>& line) const {
    std::vector<char*> argv = pointers(line);
    // The settings need a name of their own: `envp` only points into these strings, and a
    // temporary would be gone before the program starts.
    std::vector<std::string> settings = environment();
    std::vector<char*> envp = pointers(settings);
    gchar* out = nullptr;
    gchar* err = nullptr;
    gint waitStatus = 0;
    const bool started = g_spawn_sync(nullptr, argv.data(), envp.data(), G_SPAWN_DEFAULT, nullptr, nullptr, &out, &err,
                                      &waitStatus, nullptr);
    // g_spawn_sync allocates both texts. The handles free them when the function returns, after
    // the result has taken its copies.
    platform::GTextHandle ownedOut(out), ownedErr(err);
    EXPECT_TRUE(started);
    return {started && WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1, out ? out : "", err ? err : ""};
  }

  // The program started in the background, with the folder options; ended by its process id.
  GPid start(std::vector<std::string> arguments) const {
    std::vector<std::string> line{SPAREFOLD_WIDGETS_PROGRAM, "--data-dir", dataDir().string(), "--preferences",
                                  preferences().string()};
    line.insert(line.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv = pointers(line);
    std::vector<std::string> settings = environment();
    std::vector<char*> envp = pointers(settings);
    GPid pid = 0;
    // With G_SPAWN_DO_NOT_REAP_CHILD the caller must wait for the process itself; without the flag
    // GLib would keep the exit status from the test.
    EXPECT_TRUE(
        g_spawn_async(nullptr, argv.data(), envp.data(), G_SPAWN_DO_NOT_REAP_CHILD, nullptr, nullptr, &pid, nullptr));
    return pid;
  }

  // The program started with the folder options and these arguments, its output read as it comes.
  std::unique_ptr<Followed> follow(std::vector<std::string> arguments) const {
    std::vector<std::string> line{SPAREFOLD_WIDGETS_PROGRAM, "--data-dir", dataDir().string(), "--preferences",
                                  preferences().string()};
    line.insert(line.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv = pointers(line);
    std::vector<std::string> settings = environment();
    std::vector<char*> envp = pointers(settings);
    GPid pid = 0;
    int out = -1;
    // Only standard output gets a pipe. The program's error output goes to the test's own, where
    // it shows beside a failure.
    EXPECT_TRUE(g_spawn_async_with_pipes(nullptr, argv.data(), envp.data(), G_SPAWN_DO_NOT_REAP_CHILD, nullptr, nullptr,
                                         &pid, nullptr, &out, nullptr, nullptr));
    return std::make_unique<Followed>(pid, out);
  }

  // state.json replaced the way careful writers do: a new file, renamed over the old one.
  void replaceState(const std::string& text) const {
    write(dataDir() / "state.json.new", text);
    fs::rename(dataDir() / "state.json.new", dataDir() / "state.json");
  }

  // Builds the null-terminated array that argv and envp need. The pointers borrow from `texts`,
  // which must outlive the array and stay unchanged. The reserve counts one extra place for the
  // closing null.
  static std::vector<char*> pointers(const std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    pointers.reserve(texts.size() + 1);
    for (const std::string& text : texts) pointers.push_back(const_cast<char*>(text.c_str()));
    pointers.push_back(nullptr);
    return pointers;
  }

  // Settings added to every run's environment.
  std::map<std::string, std::string> locale;

  std::vector<std::string> environment() const {
    // This is the whole environment of the child, not an addition to the test's own. XDG_DATA_DIRS
    // names a folder that SetUp does not create, which keeps the machine's installed applications
    // out of the choice of link handler.
    std::map<std::string, std::string> environment{
        {"TZ", "Europe/Berlin"},
        {"LC_TIME", "de_DE.UTF-8"},
        {"LOCPATH", TEST_LOCALES_DIR},
        {"HOME", root_.string()},
        {"XDG_DATA_HOME", (root_ / "xdg-data").string()},
        {"XDG_CONFIG_HOME", (root_ / "xdg-config").string()},
        {"XDG_DATA_DIRS", (root_ / "no-system-applications").string()},
        {"PATH", (root_ / "bin").string() + ":/usr/bin:/bin"},
    };
    // The sanitizer build's settings (its suppressions among them) reach the program too; the leak
    // checker's list of the suppressions it used is not the program's error output.
    for (const char* sanitizer : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"}) {
      if (const char* options = std::getenv(sanitizer)) environment[sanitizer] = options;
    }
    // Options are separated by colons, so this extends the list taken over above. Without
    // inherited settings there is nothing to extend and the variable stays unset.
    if (environment.contains("LSAN_OPTIONS")) environment["LSAN_OPTIONS"] += ":print_suppressions=0";
    // insert keeps existing entries, so `locale` can add names such as LANG or LC_MONETARY but
    // cannot replace one set above, such as LC_TIME or TZ.
    environment.insert(locale.begin(), locale.end());
    std::vector<std::string> settings;
    settings.reserve(environment.size());
    for (const auto& [name, value] : environment) settings.emplace_back(name).append("=").append(value);
    return settings;
  }

  fs::path root_;
};

// A parsed answer, kept alive with its text, and paths into it ("entries/0/snapshot/goals").
class Answer {
 public:
  explicit Answer(std::string text) : text_(std::move(text)) {
    // Parses the member because the parameter has been moved from by now.
    auto parsed = parser_.parse(text_);
    if (!parsed) throw std::runtime_error("not JSON: " + text_);
    root_ = *parsed;
  }

  // The whole answer for an empty path.
  [[nodiscard]] std::optional<json::Value> at(std::string_view path) const {
    // Goes down one level a step: "widgets/1/displayName" takes the field widgets, its second
    // element, then that element's displayName. A missing field or an index past the end gives
    // none, which lets tests check that a key is absent.
    json::Value here = *root_;
    if (path.empty()) return here;
    for (const auto step : std::views::split(path, '/')) {
      const std::string_view name(step.begin(), step.end());
      std::optional<json::Value> next = child(here, name);
      if (!next) return std::nullopt;
      here = *next;
    }
    return here;
  }

  // These shortcuts are for paths that must exist. On an absent one value() throws, which
  // GoogleTest reports as a failure of the test.
  [[nodiscard]] std::string text(std::string_view path) const { return std::string(at(path).value().string().value()); }
  [[nodiscard]] std::int64_t integer(std::string_view path) const { return at(path).value().integer().value(); }
  [[nodiscard]] std::size_t count(std::string_view path) const { return at(path).value().elements().value().size(); }
  template <class T>
  [[nodiscard]] T decoded(std::string_view path) const {
    return at(path).value().decode<T>().value();
  }

 private:
  // The parent decides how a step is read: as a field name in an object, as a position in an
  // array. Anything else has no children.
  static std::optional<json::Value> child(json::Value parent, std::string_view name) {
    if (auto fields = parent.fields()) {
      for (const json::Field field : *fields) {
        if (field.key == name) return field.value;
      }
      return std::nullopt;
    }
    auto elements = parent.elements();
    if (!elements) return std::nullopt;
    // A step into an array has to be a number; stoul throws on a word.
    std::size_t index = std::stoul(std::string(name));
    for (const json::Value element : *elements) {
      // Counts down to the wanted element: for index 2 the first two are passed over and the third
      // is returned.
      if (index-- == 0) return element;
    }
    return std::nullopt;
  }

  std::string text_;
  json::Parser parser_;
  std::optional<json::Value> root_;
};

// Ids of the two active goals in the fixture ledger, Kyoto standing first there. Tests that expect
// the default goal or the ledger's order depend on that.
constexpr const char* kyoto = "0B7E4A2C-9D1F-4C3B-8A6E-5F2D1C0B9A01";
constexpr const char* emergency = "1C8F5B3D-0E2A-4D4C-9B7F-6A3E2D1C0B02";

TEST_F(WidgetsProgram, KindsListTheBundleInOrder) {
  const Finished kinds = run({"kinds"});
  ASSERT_EQ(kinds.status, 0) << kinds.err;
  const Answer answer(kinds.out);
  // The count is asserted, not merely expected, because the lookups below would throw on a shorter
  // list.
  ASSERT_EQ(answer.count("widgets"), 3u);
  EXPECT_EQ(answer.text("widgets/0/kind"), "ThisWeekWidget");
  EXPECT_EQ(answer.text("widgets/1/displayName"), "Log a Diff");
  EXPECT_EQ(answer.count("widgets/1/families"), 1u);
  EXPECT_EQ(answer.text("widgets/2/configuration"), "GoalWidgetIntent");
}

TEST_F(WidgetsProgram, TheWeekTimelineReadsTheLedgerInTheSessionsCalendar) {
  // 22:58 UTC is 23:58 in Berlin. A quarter of an hour on would be 00:13, but the answer asks for
  // 00:05, so that the new day is shown soon after midnight.
  const Finished late = run({"--now", "2026-12-16T22:58:00Z", "timeline", "ThisWeekWidget"});
  ASSERT_EQ(late.status, 0) << late.err;
  const Answer answer(late.out);
  EXPECT_EQ(answer.text("reloadPolicy/after"), "2026-12-17T00:05:00+01:00");
  ASSERT_EQ(answer.count("entries"), 1u);
  EXPECT_EQ(answer.text("entries/0/date"), "2026-12-16T23:58:00+01:00");
  // Sunday counts as 1, so 2 is Monday.
  EXPECT_EQ(answer.integer("entries/0/snapshot/currentWeek/key/firstWeekday"), 2) << "German weeks start on Monday";
  EXPECT_EQ(answer.integer("entries/0/snapshot/currentWeek/key/isoWeek"), 51);
  EXPECT_EQ(answer.decoded<std::vector<Goal>>("entries/0/snapshot/goals").size(), 2u);

  // Given in Unix seconds, ten in the morning asks again a quarter of an hour later.
  const Finished morning = run({"timeline", "ThisWeekWidget", "--now", "1797152400"});
  ASSERT_EQ(morning.status, 0) << morning.err;
  EXPECT_EQ(Answer(morning.out).text("reloadPolicy/after"), "2026-12-13T10:15:00+01:00");

  // The desktop application's own form of the document gives the same week and goals (its plans carry
  // fewer keys, by that form's rules).
  fs::copy_file(fs::path(STATE_FIXTURES_DIR) / "host-state.json", dataDir() / "state.json",
                fs::copy_options::overwrite_existing);
  const Answer hostForm(run({"--now", "2026-12-16T22:58:00Z", "timeline", "ThisWeekWidget"}).out);
  for (const char* path :
       {"entries/0/snapshot/currentWeek/diffCents/cents", "entries/0/snapshot/currentWeek/decisionCount"}) {
    EXPECT_EQ(hostForm.integer(path), answer.integer(path)) << path;
  }
  EXPECT_EQ(hostForm.decoded<std::vector<Goal>>("entries/0/snapshot/goals"),
            answer.decoded<std::vector<Goal>>("entries/0/snapshot/goals"));
}

TEST_F(WidgetsProgram, TheGoalWidgetShowsTheConfiguredGoalOrTheFirstActiveOne) {
  // An unknown goal id is not an error but falls back to the first active goal. With --gallery
  // even a valid id is passed over for the sample goal.
  const struct {
    std::vector<std::string> arguments;
    const char* shown;
  } cases[] = {
      {{"snapshot", "GoalWidget", "--goal", emergency}, emergency},
      {{"snapshot", "GoalWidget", "--goal", "archived-or-gone"}, kyoto},
      {{"timeline", "GoalWidget"}, kyoto},
      {{"snapshot", "GoalWidget", "--gallery", "--goal", emergency}, "preview"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> arguments{"--now", "2026-12-10T12:00:00Z"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const Finished finished = run(arguments);
    ASSERT_EQ(finished.status, 0) << finished.err;
    const Answer answer(finished.out);
    // A timeline wraps its goal in a list of entries, while a snapshot has it at the top.
    const std::string prefix = c.arguments.front() == "timeline" ? "entries/0/" : "";
    EXPECT_EQ(answer.decoded<Goal>(prefix + "goal").id(), c.shown) << c.arguments.back();
  }
}

TEST_F(WidgetsProgram, TheGalleryAndPlaceholdersNeverNeedTheLedger) {
  // With the folder gone, the values below can only come from the program's own samples.
  fs::remove_all(dataDir());
  for (const char* kind : {"ThisWeekWidget", "GoalWidget"}) {
    const Finished gallery = run({"snapshot", kind, "--gallery"});
    ASSERT_EQ(gallery.status, 0) << gallery.err;
    EXPECT_EQ(Answer(gallery.out).decoded<std::vector<Goal>>("snapshot/goals").at(0).name(), "Kyoto in spring") << kind;
    const Finished placeholder = run({"placeholder", kind});
    EXPECT_EQ(Answer(placeholder.out).integer("snapshot/currentWeek/diffCents/cents"), 4200) << kind;
  }
  // The launcher widget has nothing to show from the ledger, so its answer has no snapshot and its
  // timeline never asks to be reloaded.
  const Answer launcher(run({"placeholder", "LogADiffWidget"}).out);
  EXPECT_FALSE(launcher.at("snapshot"));
  EXPECT_TRUE(Answer(run({"timeline", "LogADiffWidget"}).out).at("reloadPolicy/never").value().boolean().value());
}

TEST_F(WidgetsProgram, GoalsListTheActiveGoalsInTheLedgersOrder) {
  // The ids are given in the reverse of the ledger's order with an unknown one between them. The
  // answer drops the unknown one and puts Kyoto first again.
  const Answer answer(run({"goals", "--ids", std::string(emergency) + ",nothing," + kyoto}).out);
  EXPECT_EQ(answer.count("suggested"), 2u);
  EXPECT_EQ(answer.text("default/name"), "Kyoto in spring");
  ASSERT_EQ(answer.count("byId"), 2u);
  EXPECT_EQ(answer.text("byId/0/id"), kyoto);
  EXPECT_EQ(answer.text("byId/1/id"), emergency);

  fs::remove(dataDir() / "state.json");
  // Without a ledger the list of suggestions is still there but empty, while the default goal is
  // left out altogether.
  const Answer empty(run({"goals"}).out);
  EXPECT_EQ(empty.count("suggested"), 0u);
  EXPECT_FALSE(empty.at("default"));
  EXPECT_FALSE(empty.at("byId"));
}

TEST_F(WidgetsProgram, TheWaybarLineHidesEveryAmountWhileLocked) {
  const std::vector<std::string> now{"--now", "2026-12-16T12:00:00Z", "waybar"};
  const Answer open(run(now).out);
  EXPECT_EQ(open.text("class"), "week");
  // 441.49 of 3,200.00 is 13.8 percent; the share is cut down to 13, not rounded up to 14.
  EXPECT_EQ(open.integer("percentage"), 13) << "441.49 of 3,200.00";
  EXPECT_NE(open.text("tooltip").find("Kyoto in spring"), std::string::npos);

  write(preferences(), R"({"com.sparefold.lockEnabled": true, "com.sparefold.isLocked": true})");
  const Finished locked = run(now);
  ASSERT_EQ(locked.status, 0) << locked.err;
  const Answer hidden(locked.out);
  EXPECT_EQ(hidden.text("class"), "hidden");
  EXPECT_EQ(hidden.text("text"), "Hidden");
  EXPECT_EQ(hidden.integer("percentage"), 0);
  // Zero is left out of the search because the hidden line still carries its percentage of 0. Any
  // other digit would be part of an amount or a count.
  EXPECT_EQ(locked.out.find_first_of("123456789"), std::string::npos) << locked.out;

  // One unreadable Diff makes the whole ledger unreadable, as for every widget: nothing kept yet.
  write(preferences(), "{}");
  std::string broken = read(dataDir() / "state.json");
  // Replaces the first key, 12 characters with its quotes, by an unreadable date and a new key x
  // that takes over the old value. The document stays well-formed JSON, so what fails is the
  // reading of the Diff and not the parsing.
  broken.replace(broken.find("\"occurredAt\""), 12, "\"occurredAt\":\"never\",\"x\"");
  write(dataDir() / "state.json", broken);
  const Answer empty(run(now).out);
  EXPECT_EQ(empty.text("class"), "ready");
  EXPECT_EQ(empty.text("text"), "Ready");
}

// The line's text and tooltip are read, so they come in the reader's language (and its money, with no
// currency recorded); its keys, class and percentage are data and stay as they are. A locale without
// a catalogue (es_ES) keeps the English words.
TEST_F(WidgetsProgram, TheWaybarLineSpeaksTheReadersLanguage) {
  const std::vector<std::string> now{"--now", "2026-12-16T12:00:00Z", "waybar"};
  // The text shows whole units and the tooltip the cents as well: 14 against 14.50. Each amount
  // stands between U+2066 and U+2069, Unicode's marks for an isolated left-to-right run, which
  // keep it in one piece inside text of either direction.
  const struct {
    const char* language;
    std::string text;
    std::string tooltip;
    std::string lockedText;
    std::string lockedTooltip;
  } cases[] = {
      {"C", "\u2066$14\u2069",
       "This Week: \u2066$14.50\u2069 kept, 2 Diffs logged\n"
       "Kyoto in spring: 13% (\u2066$441.49\u2069 of \u2066$3,200.00\u2069)",
       "Hidden", "Hidden while Sparefold is locked."},
      {"de_DE.UTF-8", "\u206614\u00A0€\u2069",
       "Diese Woche: \u206614,50\u00A0€\u2069 behalten, 2 Diffs eingetragen\n"
       "Kyoto in spring: 13\u00A0% (\u2066441,49\u00A0€\u2069 von \u20663.200,00\u00A0€\u2069)",
       "Verborgen", "Verborgen, solange Sparefold gesperrt ist."},
      {"fr_FR.UTF-8", "\u206614\u00A0€\u2069",
       "Cette semaine\u202F: \u206614,50\u00A0€\u2069 gardés, 2 Diffs notés\n"
       "Kyoto in spring\u202F: 13\u00A0% (\u2066441,49\u00A0€\u2069 sur \u20663\u202F200,00\u00A0€\u2069)",
       "Masqué", "Masqué tant que Sparefold est verrouillé."},
      {"es_ES.UTF-8", "\u206614\u00A0€\u2069",
       "This Week: \u206614,50\u00A0€\u2069 kept, 2 Diffs logged\n"
       "Kyoto in spring: 13\u00A0% (\u2066441,49\u00A0€\u2069 of \u20663200,00\u00A0€\u2069)",
       "Hidden", "Hidden while Sparefold is locked."},
  };
  // Collects the top-level keys in the order of the document, so the comparison below also pins
  // their order.
  const auto keys = [](const Answer& answer) {
    std::vector<std::string> names;
    const std::optional<json::Value> whole = answer.at("");
    if (auto fields = whole->fields()) {
      for (const json::Field field : *fields) names.emplace_back(field.key);
    }
    return names;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    locale = {{"LANG", c.language}};
    // The previous round left the preferences locked, so each language starts by unlocking them.
    write(preferences(), "{}");
    const Finished open = run(now);
    ASSERT_EQ(open.status, 0) << open.err;
    const Answer line(open.out);
    EXPECT_EQ(keys(line), (std::vector<std::string>{"text", "tooltip", "class", "percentage"}));
    EXPECT_EQ(line.text("text"), c.text);
    EXPECT_EQ(line.text("tooltip"), c.tooltip);
    EXPECT_EQ(line.text("class"), "week");
    EXPECT_EQ(line.integer("percentage"), 13);

    write(preferences(), R"({"com.sparefold.lockEnabled": true, "com.sparefold.isLocked": true})");
    const Answer locked(run(now).out);
    EXPECT_EQ(locked.text("text"), c.lockedText);
    EXPECT_EQ(locked.text("tooltip"), c.lockedTooltip);
    EXPECT_EQ(locked.text("class"), "hidden");
  }
}

// Answers that are data for the desktop carry no words of the program's own: the same bytes in every
// language. The widgets' names and descriptions are read in the gallery, and only they change.
TEST_F(WidgetsProgram, DataAnswersAreTheSameInEveryLanguageBesidesTheWidgetsNames) {
  const std::vector<std::vector<std::string>> answers{
      {"--now", "2026-12-16T12:00:00Z", "timeline", "ThisWeekWidget"},
      {"--now", "2026-12-16T12:00:00Z", "snapshot", "GoalWidget", "--goal", emergency},
      {"goals", "--ids", kyoto},
      {"--now", "2026-12-16T12:00:00Z", "placeholder", "GoalWidget"},
  };
  for (const auto& arguments : answers) {
    locale = {};
    // The run without any LANG is the yardstick, and whole outputs are compared, so even a changed
    // space or key order would count as a difference.
    const std::string english = run(arguments).out;
    for (const char* language : {"de_DE.UTF-8", "fr_FR.UTF-8"}) {
      locale = {{"LANG", language}};
      EXPECT_EQ(run(arguments).out, english) << language << " " << arguments[arguments.size() > 2 ? 2 : 0];
    }
  }

  locale = {};
  const Answer english(run({"kinds"}).out);
  locale = {{"LANG", "de_DE.UTF-8"}};
  const Answer german(run({"kinds"}).out);
  // In the order in which the kinds command lists the widgets, since the index below is used for
  // both.
  const std::vector<std::pair<std::string, std::string>> names{
      {"Diese Woche", "Was du diese Woche behalten hast und wie viele Diffs eingetragen sind."},
      {"Diff eintragen", "Ein Tipp, und du bist bei „Diff eintragen“."},
      {"Ziel", "Eines deiner Ziele, mit seinem Foto und wie weit du schon bist."},
  };
  for (std::size_t index = 0; index < names.size(); ++index) {
    const std::string at = "widgets/" + std::to_string(index) + "/";
    EXPECT_EQ(german.text(at + "displayName"), names[index].first);
    EXPECT_EQ(german.text(at + "description"), names[index].second);
    for (const char* data : {"kind", "configuration"}) EXPECT_EQ(german.text(at + data), english.text(at + data));
    EXPECT_EQ(german.count(at + "families"), english.count(at + "families"));
  }
}

TEST_F(WidgetsProgram, HelpAndErrorsSpeakTheReadersLanguage) {
  const struct {
    const char* language;
    std::vector<std::string> arguments;
    int status;
    std::string says;
  } cases[] = {
      {"de_DE.UTF-8", {"--help"}, 0, "Aufruf: sparefold-widgets [OPTIONEN] BEFEHL [ARGUMENTE]\n"},
      {"de_DE.UTF-8",
       {"--help"},
       0,
       "  --data-dir DIR        der Ordner von Sparefold (Standard: ~/.local/share/Sparefold)\n"},
      {"fr_FR.UTF-8",
       {"timeline", "--help"},
       0,
       "Usage\u202F: sparefold-widgets timeline KIND [--goal ID] [--follow]\n"},
      {"fr_FR.UTF-8", {"kinds", "--help"}, 0, "Affiche {\"widgets\": [...]}\u202F: pour chaque widget"},
      {"es_ES.UTF-8", {"--help"}, 0, "Usage: sparefold-widgets [OPTIONS] COMMAND [ARGUMENTS]\n"},
      {"de_DE.UTF-8", {"--family", "huge", "kinds"}, 2, "--family nimmt small oder medium, nicht \"huge\""},
      {"fr_FR.UTF-8", {"snapshot", "Nope"}, 2, "type de widget inconnu \"Nope\""},
      {"es_ES.UTF-8", {"snapshot", "Nope"}, 2, "unknown widget kind \"Nope\""},
  };
  for (const auto& c : cases) {
    locale = {{"LANG", c.language}};
    const Finished finished = run(c.arguments, false);
    EXPECT_EQ(finished.status, c.status) << c.language << " " << c.says;
    // Help goes to standard output with status 0, mistakes to the error output with status 2, so
    // the status tells where to look.
    EXPECT_NE((c.status == 0 ? finished.out : finished.err).find(c.says), std::string::npos)
        << c.language << "\n"
        << finished.out << finished.err;
  }
}

TEST_F(WidgetsProgram, AmountsAreInTheLedgersCurrencyOnceItIsRecordedWrittenTheLocalesWay) {
  const std::vector<std::string> now{"--now", "2026-12-16T12:00:00Z", "waybar"};
  // The same stored amount, 44149, reads as 441.49 in euros and as 44,149 in yen, which have no
  // smaller unit. The locale decides separators and the place of the sign. A code that is not a
  // string counts as no currency.
  const struct {
    std::string currencyFile;
    std::string monetaryLocale;
    std::string allocated;
  } cases[] = {
      {"", "en_US.UTF-8", "$441.49"},
      {R"({"code":"JPY"})", "en_US.UTF-8", "¥44,149"},
      {R"({"code":"JPY"})", "de_DE.UTF-8", "44.149\u00A0¥"},
      {R"({"code":"EUR"})", "en_US.UTF-8", "€441.49"},
      {R"({"code":"XQQ"})", "en_US.UTF-8", "$441.49"},  // no currency: the locale's, as before one was recorded
      {R"({"code":7})", "en_US.UTF-8", "$441.49"},
  };
  for (const auto& c : cases) {
    if (c.currencyFile.empty()) {
      // An empty text stands for no file at all; removing one that is not there is no error.
      fs::remove(dataDir() / "currency.json");
    } else {
      write(dataDir() / "currency.json", c.currencyFile);
    }
    // Only the money category changes and LANG stays unset, so the words around the amount remain
    // English.
    locale = {{"LC_MONETARY", c.monetaryLocale}};
    const Finished waybar = run(now);
    ASSERT_EQ(waybar.status, 0) << waybar.err;
    const std::string tooltip = Answer(waybar.out).text("tooltip");
    EXPECT_NE(tooltip.find(c.allocated), std::string::npos) << c.currencyFile << " " << tooltip;
  }
}

TEST_F(WidgetsProgram, UsageErrorsAreOneLineAndStatusTwo) {
  // Besides unknown words and missing values the list holds options that exist but do not belong
  // to the command, such as --follow with snapshot, and values out of range, such as a scale of 9.
  // Asking for help does not excuse an unknown command.
  const std::vector<std::vector<std::string>> mistakes{
      {},
      {"bogus"},
      {"snapshot"},
      {"snapshot", "Nope"},
      {"snapshot", "ThisWeekWidget", "extra"},
      {"timeline", "ThisWeekWidget", "--goal", "x"},
      {"goals", "--gallery"},
      {"kinds", "--ids", "a"},
      {"--now", "yesterday", "kinds"},
      {"kinds", "--now"},
      {"--frobnicate", "kinds"},
      {"action"},
      {"action", "check-in"},
      {"action", "log-a-diff", "now"},
      {"nonsense", "--help"},
      {"kinds", "--family", "small"},
      {"render", "ThisWeekWidget", "--family", "large", "-o", "x.png"},
      {"render", "ThisWeekWidget", "--scale", "9", "-o", "x.png"},
      {"render", "ThisWeekWidget", "--scale", "nan", "-o", "x.png"},
      {"render", "ThisWeekWidget", "--appearance", "sepia", "-o", "x.png"},
      {"watch", "ThisWeekWidget", "-o", "x.png", "--now", "0"},
      {"kinds", "--follow"},
      {"snapshot", "ThisWeekWidget", "--follow"},
  };
  for (const auto& arguments : mistakes) {
    const Finished finished = run(arguments, false);
    const std::string line = arguments.empty() ? "(none)" : arguments.front();
    EXPECT_EQ(finished.status, 2) << line;
    EXPECT_TRUE(finished.out.empty()) << line;
    // Exactly one newline means one line of explanation, with no usage text after it.
    EXPECT_EQ(std::ranges::count(finished.err, '\n'), 1) << finished.err;
    EXPECT_TRUE(finished.err.starts_with("sparefold-widgets: ")) << finished.err;
  }
}

TEST_F(WidgetsProgram, HelpAndVersionAnswerEverywhere) {
  // Help is answered before the arguments are checked: "action check-in" without a plan is
  // otherwise a usage error.
  const struct {
    std::vector<std::string> arguments;
    const char* says;
  } cases[] = {
      {{"--help"}, "Usage: sparefold-widgets [OPTIONS] COMMAND"},
      {{"timeline", "--help"}, "Usage: sparefold-widgets timeline KIND"},
      {{"action", "check-in", "--help"}, "Usage: sparefold-widgets action check-in PLAN"},
      {{"waybar", "--version"}, "sparefold-widgets "},
      {{"watch", "--help"}, "Usage: sparefold-widgets watch KIND"},
  };
  for (const auto& c : cases) {
    const Finished finished = run(c.arguments, false);
    EXPECT_EQ(finished.status, 0) << c.says;
    EXPECT_NE(finished.out.find(c.says), std::string::npos) << finished.out;
  }
}

TEST_F(WidgetsProgram, TheActionsHandOverToTheDesktopApplicationByLink) {
  // The plan id holds a space, an ampersand and an equals sign. They must arrive as %20, %26 and
  // %3D, or the id would break up into further parts of the query.
  const struct {
    std::vector<std::string> arguments;
    const char* link;
  } cases[] = {
      {{"action", "check-in", "plan 7&x=1"},
       "sparefold://route/check-in?plan=plan%207%26x%3D1&source=check_in&button=check_in"},
      {{"action", "log-a-diff"}, "sparefold://route/add-decision?source=log_a_diff&button=log_diff"},
  };
  for (const auto& c : cases) {
    const Finished finished = run(c.arguments);
    ASSERT_EQ(finished.status, 0) << finished.err;
    EXPECT_EQ(Answer(finished.out).text("link"), c.link);
    // The recorder is a process of its own and may write after the program has ended, so the log
    // is given up to 5 seconds to fill.
    for (int attempt = 0; attempt < 100 && read(opened()).empty(); ++attempt) g_usleep(50'000);
    EXPECT_EQ(read(opened()), std::string(c.link) + "\n");
    // The recorder appends, so the next case needs an empty start.
    fs::remove(opened());
  }

  handlesLinks(false);
  const Finished unhandled = run({"action", "log-a-diff"});
  // Status 1 stands for a failure while doing the work, as against 2 for a wrong command line.
  EXPECT_EQ(unhandled.status, 1);
  EXPECT_TRUE(unhandled.out.empty());
  EXPECT_NE(unhandled.err.find("no application opened"), std::string::npos) << unhandled.err;
}

// The pixel size a PNG's header states.
std::pair<std::uint32_t, std::uint32_t> pngSize(const std::string& png) {
  // A PNG begins with 8 bytes of signature, then the length and name of its first chunk at 4 bytes
  // each, so width and height sit at 16 and 20 and end at byte 24. Anything shorter or of another
  // kind gives 0 by 0, which matches no expected size.
  if (png.size() < 24 || !png.starts_with("\x89PNG")) return {0, 0};
  const auto number = [&png](std::size_t at) {
    std::uint32_t value = 0;
    // Most significant byte first: 0, 0, 2, 216 gives 2 * 256 + 216 = 728. The cast keeps bytes
    // above 127 from turning negative.
    for (std::size_t index = at; index < at + 4; ++index) value = value << 8 | static_cast<unsigned char>(png[index]);
    return value;
  };
  return {number(16), number(20)};
}

// Waits (a bounded while: only a failing test waits it out) until `holds` is true.
template <class Condition>
bool eventually(Condition holds) {
  // 200 attempts with 50 ms between them make about 10 seconds; the check after the loop covers
  // the last pause.
  for (int attempt = 0; attempt < 200; ++attempt) {
    if (holds()) return true;
    g_usleep(50'000);
  }
  return holds();
}

TEST_F(WidgetsProgram, RenderDrawsTheFaceAsAPictureOfItsFamily) {
  // Each list ends with the output option because the loop appends the path as its value. The
  // small face measures 170 pixels a side at scale 1, hence 510 at scale 3.
  const struct {
    std::vector<std::string> arguments;
    std::uint32_t width, height;
  } cases[] = {
      {{"render", "ThisWeekWidget", "--family", "medium", "-o"}, 728, 340},
      {{"render", "GoalWidget", "--family", "small", "--appearance", "dark", "--scale", "1", "--output"}, 170, 170},
      {{"render", "LogADiffWidget", "--family", "small", "--scale", "3", "-o"}, 510, 510},
  };
  for (const auto& c : cases) {
    std::vector<std::string> arguments{"--now", "2026-12-13T12:00:00+01:00"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const fs::path picture = root_ / (c.arguments[1] + ".png");
    arguments.push_back(picture.string());
    const Finished finished = run(arguments);
    ASSERT_EQ(finished.status, 0) << finished.err;
    EXPECT_EQ(Answer(finished.out).text("file"), picture.string());
    EXPECT_EQ(pngSize(read(picture)), std::make_pair(c.width, c.height)) << c.arguments[1];
  }
  // A family that the widget does not offer is a usage error, though the same family is accepted
  // for another widget. A folder that does not exist is only found out when writing, so the next
  // case ends with 1.
  EXPECT_EQ(run({"render", "LogADiffWidget", "--family", "medium", "-o", "x.png"}).status, 2);
  const Finished unwritable = run({"render", "ThisWeekWidget", "-o", (root_ / "missing" / "x.png").string()});
  EXPECT_EQ(unwritable.status, 1);
  EXPECT_EQ(std::ranges::count(unwritable.err, '\n'), 1) << unwritable.err;
}

TEST_F(WidgetsProgram, TheTextAnswersLoadNoDrawingLibraryNorGIO) {
  // The dynamic loader lists what the program would load, as ldd does, without running it.
  locale = {{"LD_TRACE_LOADED_OBJECTS", "1"}};
  const Finished loaded = run({"waybar"}, false);
  ASSERT_EQ(loaded.status, 0) << loaded.err;
  // Proves that the loader really printed its list. Were the output empty, every absence checked
  // below would pass without meaning anything.
  ASSERT_NE(loaded.out.find("libc.so"), std::string::npos) << loaded.out;
  for (const char* desktop : {"libcairo", "libpango", "libfontconfig", "libgdk_pixbuf", "libfreetype", "libgio-2.0",
                              "libgobject-2.0", "libglib-2.0"}) {
    EXPECT_EQ(loaded.out.find(desktop), std::string::npos) << desktop;
  }
}

TEST_F(WidgetsProgram, WatchDrawsAgainWhenTheLedgerChanges) {
  const fs::path picture = root_ / "week.png";
  const GPid watcher = start({"watch", "ThisWeekWidget", "--family", "small", "-o", picture.string()});
  // Expected and not asserted: leaving the test here would skip the kill and the wait below, and
  // the watcher would be left running.
  EXPECT_TRUE(eventually([&] { return fs::exists(picture); })) << "the first picture";
  const std::string first = read(picture);

  // The desktop application replaces its document the way careful writers do: a new file, renamed.
  write(dataDir() / "state.json.new", "{}");
  fs::rename(dataDir() / "state.json.new", dataDir() / "state.json");
  EXPECT_TRUE(eventually([&] { return read(picture) != first; })) << "drawn again with the empty ledger";

  ::kill(watcher, SIGTERM);
  int waitStatus = 0;
  // Waits without a limit, so a watcher that ignores SIGTERM hangs the test here.
  ASSERT_EQ(::waitpid(watcher, &waitStatus, 0), watcher);
  g_spawn_close_pid(watcher);
  EXPECT_TRUE(WIFEXITED(waitStatus) && WEXITSTATUS(waitStatus) == 0) << waitStatus;
}

// The class of a Waybar line, or why there is none.
std::string waybarClass(const std::optional<std::string>& line) {
  // Gives a readable text for a missing line, so a timeout shows up in the comparison and not as
  // an exception.
  if (!line) return "(no line)";
  return Answer(*line).text("class");
}

TEST_F(WidgetsProgram, AFollowedWaybarLineIsPrintedAgainOnlyWhenItChanges) {
  const std::string ledger = read(dataDir() / "state.json");
  auto followed = follow({"--now", "2026-12-16T12:00:00Z", "waybar", "--follow"});
  EXPECT_EQ(waybarClass(followed->nextLine()), "week");

  // The same document written again gives the same line, which is not printed twice: the next line
  // is the one the burst below leaves. (The pause lets that answer be given on its own first; were the
  // machine too slow for it, the rewrite would merely join the burst.)
  replaceState(ledger);
  g_usleep(1'000'000);
  // A burst of writes, each changing the line, gives one answer: the last document's.
  for (int write = 0; write < 20; ++write) replaceState(write % 2 == 0 ? ledger : "{}");
  // The burst ends with write 19, an odd number, so the last document is the empty one and the
  // line says "ready".
  EXPECT_EQ(waybarClass(followed->nextLine()), "ready");

  // The preferences file counts too, and nothing else was printed in between.
  write(preferences(), R"({"com.sparefold.lockEnabled": true, "com.sparefold.isLocked": true})");
  EXPECT_EQ(waybarClass(followed->nextLine()), "hidden");
  EXPECT_EQ(followed->ended(SIGTERM), 0);
}

TEST_F(WidgetsProgram, FollowingWaitsForAFolderThatIsNotThereYet) {
  const std::string ledger = read(dataDir() / "state.json");
  fs::remove_all(dataDir());
  // With the named preferences file gone, the program's own file, written at the end of the test,
  // can decide.
  fs::remove(preferences());
  auto followed = follow({"--now", "2026-12-16T12:00:00Z", "waybar", "--follow"});
  EXPECT_EQ(waybarClass(followed->nextLine()), "ready");

  // Sparefold's first start makes its folder, then writes the ledger into it.
  fs::create_directories(root_ / "new-folder");
  write(root_ / "new-folder" / "state.json", ledger);
  // The rename brings the folder into place with the ledger already in it, so the program has to
  // notice the folder itself and cannot count on a later write inside it.
  fs::rename(root_ / "new-folder", dataDir());
  EXPECT_EQ(waybarClass(followed->nextLine()), "week");

  // Without the suite, the program's own preferences count, in a folder that comes later too.
  fs::create_directories(root_ / "xdg-config" / "sparefold");
  write(root_ / "xdg-config" / "sparefold" / "sparefold-widgets.json",
        R"({"com.sparefold.lockEnabled": true, "com.sparefold.isLocked": true})");
  EXPECT_EQ(waybarClass(followed->nextLine()), "hidden");
  EXPECT_EQ(followed->ended(SIGINT), 0);
}

TEST_F(WidgetsProgram, AFollowedAnswerIsPrintedAgainAtItsRefreshInstant) {
  // --now sets where the clock starts and it runs on from there, so both cases reach their refresh
  // after about a second of real time.
  const struct {
    std::vector<std::string> arguments;
    std::string path;
    std::string first;
    std::string then;
  } cases[] = {
      // The last second of a German week: at midnight the new week has no Diffs yet.
      {{"--now", "2026-12-20T23:59:59+01:00", "waybar", "--follow"}, "class", "week", "ready"},
      // A second before five past midnight, then fifteen minutes on from the refresh.
      {{"--now", "2026-12-17T00:04:59+01:00", "timeline", "ThisWeekWidget", "--follow"},
       "reloadPolicy/after",
       "2026-12-17T00:05:00+01:00",
       "2026-12-17T00:20:0"},
  };
  for (const auto& c : cases) {
    auto followed = follow(c.arguments);
    const std::optional<std::string> first = followed->nextLine();
    ASSERT_TRUE(first) << c.arguments[2];
    EXPECT_EQ(Answer(*first).text(c.path), c.first);
    const std::optional<std::string> then = followed->nextLine();
    ASSERT_TRUE(then) << c.arguments[2];
    // Only the start is compared: the refresh may come some seconds late, and "00:20:0" accepts
    // 00:20:00 to 00:20:09.
    EXPECT_TRUE(Answer(*then).text(c.path).starts_with(c.then)) << *then;
    EXPECT_EQ(followed->ended(SIGTERM), 0);
  }
}

TEST_F(WidgetsProgram, FollowingEndsWhenTheReaderClosesThePipe) {
  auto followed = follow({"waybar", "--follow"});
  ASSERT_TRUE(followed->nextLine());
  followed->closeOutput();
  // No signal is sent, so the program has to notice the closed pipe by itself within the wait.
  // Being killed by SIGPIPE would give -1, not 0.
  EXPECT_EQ(followed->ended(), 0);
}

}  // namespace
}  // namespace sparefold
