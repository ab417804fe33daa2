// The sparefold-intents program as a user runs it: a real process, on a terminal (a pseudo-terminal)
// or without one, opening links through the recording desktop.
#include <fcntl.h>
#include <glib.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <tuple>
#include <vector>

#include "sparefold/platform/FileDescriptor.h"
#include "sparefold/platform/Handles.h"
#include "tests/intents/RecordingDesktop.h"
#include "tests/intents/VoiceFolder.h"
#include "tests/support/FinishedProgram.h"
#include "tests/support/ImageComparison.h"

namespace sparefold::intents {
namespace {

namespace fs = std::filesystem;
using testing::RecordingDesktop;
using testing::VoiceFolder;

using Finished = testing::FinishedProgram;

// Runs the program to its end with no terminal (standard input is /dev/null), PATH starting with
// `pathFirst` when given, or being `pathOnly` when given.
Finished run(const std::vector<std::string>& arguments, const std::optional<fs::path>& pathFirst = std::nullopt,
             const std::optional<std::string>& pathOnly = std::nullopt) {
  std::vector<std::string> command{PROGRAM};
  command.insert(command.end(), arguments.begin(), arguments.end());
  // `pathOnly` wins over `pathFirst`. The argument of value_or is built in either case, so PATH
  // has to be set in the test's own environment.
  std::string path = pathOnly.value_or((pathFirst ? pathFirst->string() + ":" : "") + std::getenv("PATH"));
  return Finished::run(command, {{"PATH", path}});
}

// The program on a pseudo-terminal of its own, as its controlling terminal: everything it writes is
// read back; `answer` is typed once `prompt` has appeared.
class OnTerminal {
 public:
  explicit OnTerminal(std::vector<std::string> arguments) {
    std::vector<std::string> command{PROGRAM};
    command.insert(command.end(), arguments.begin(), arguments.end());
    int primaryDescriptor = -1;
    int replicaDescriptor = -1;
    // The primary end stays with the test as keyboard and screen; the replica end becomes the
    // program's terminal.
    if (openpty(&primaryDescriptor, &replicaDescriptor, nullptr, nullptr, nullptr) != 0) {
      throw std::runtime_error("no pseudo-terminal");
    }
    primary_ = platform::FileDescriptor(primaryDescriptor);
    // The test's copy closes when the constructor returns. If it stayed open, the primary end
    // would not report that the program has gone, and readUntil would wait for its deadline.
    platform::FileDescriptor replica(replicaDescriptor);
    child_ = fork();
    if (child_ == 0) {
      // A new session has no controlling terminal yet, and its leader may take one. TIOCSCTTY
      // therefore has to come after setsid.
      setsid();
      ioctl(replica.get(), TIOCSCTTY, 0);
      // The three standard streams become copies of the replica, after which the original
      // descriptor is no longer needed.
      for (int stream : {0, 1, 2}) dup2(replica.get(), stream);
      std::ignore = replica.close();
      std::ignore = primary_.close();
      // execv wants pointers to writable, null-terminated strings with a null pointer at the end.
      // They point into `command`, which must not change between here and the call.
      std::vector<char*> argv;
      argv.reserve(command.size() + 1);
      for (std::string& argument : command) argv.push_back(argument.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      // Reached only when execv fails. _exit skips the exit handlers and buffered output copied
      // from the test process, and 127 is the shell's usual status for a command that could not be
      // run.
      _exit(127);
    }
  }
  // Ends a program that a failed assertion left waiting at its prompt, and collects it so that no
  // zombie remains. The test for a positive id matters: kill with -1 would signal every process it
  // may reach.
  ~OnTerminal() {
    if (child_ > 0 && !ended_) {
      kill(child_, SIGKILL);
      waitpid(child_, nullptr, 0);
    }
  }
  // A copy would signal and wait for the same process a second time.
  OnTerminal(const OnTerminal&) = delete;
  OnTerminal& operator=(const OnTerminal&) = delete;

  // Reads until `text` has appeared (true) or the program's side closed or 10 s passed (false).
  bool readUntil(std::string_view text) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The search covers everything shown since the start, so a text that has already appeared
    // succeeds at once. To wait for a repeated prompt, pass it with the words that come before it
    // the second time.
    while (screen.find(text) == std::string::npos) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      pollfd ready{primary_.get(), POLLIN, 0};
      // Waiting at most 100 ms at a time brings the loop back to the deadline check even when the
      // program stays silent.
      if (poll(&ready, 1, 100) <= 0) continue;
      char buffer[512];
      ssize_t count = read(primary_.get(), buffer, sizeof buffer);
      if (count <= 0) return false;  // EIO: the program's side is closed
      screen.append(buffer, static_cast<std::size_t>(count));
    }
    return true;
  }

  // The terminal hands input over by the line, so an answer needs its "\n". ASSERT_EQ returns from
  // this function alone; the calling test goes on.
  void type(std::string_view keys) {
    ASSERT_EQ(write(primary_.get(), keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  }

  // Reading comes before waiting: it completes `screen` and keeps the program from blocking on a
  // full terminal buffer while the test waits for it. A program ended by a signal gives -1. Call
  // it once, since afterwards there is no child left to wait for.
  int status() {
    readUntil("\x01never written\x01");  // everything up to the end
    int waitStatus = 0;
    waitpid(child_, &waitStatus, 0);
    // From here on the process id may be given to another process, so the destructor must leave it
    // alone.
    ended_ = true;
    return WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1;
  }

  std::string screen;

 private:
  platform::FileDescriptor primary_;  // closed after the program is ended
  pid_t child_ = -1;
  bool ended_ = false;
};

// The terminal turns each newline the program writes into "\r\n", which is why the expected text
// has both.
const std::string question = "Which goal?\r\n  1. Bike\r\n  2. Trip to Lisbon\r\n  3. Laptop\r\nGoal (1-3): ";

// Two answers are tried: 7 lies outside 1-3 and brings the prompt back with an explanation, then a
// name in lower case picks "Trip to Lisbon".
TEST(Program, AsksWhichGoalOnTheTerminalAndDrawsThePickedGoalsCard) {
  VoiceFolder folder;
  folder.voiceDocument(testing::threeGoals);
  fs::path card = folder.path() / "card.png";
  OnTerminal terminal({"--data-dir", folder.path().string(), "goals", "--card", card.string()});
  ASSERT_TRUE(terminal.readUntil("Goal (1-3): ")) << terminal.screen;
  EXPECT_EQ(terminal.screen, question);
  terminal.type("7\n");
  // The end of the explanation is included because the bare prompt is already on the screen from
  // the first question.
  ASSERT_TRUE(terminal.readUntil("or a goal's name.\r\nGoal (1-3): ")) << terminal.screen;
  terminal.type("trip to lisbon\n");
  EXPECT_EQ(terminal.status(), 0) << terminal.screen;
  // The answer follows the typed name's echo.
  EXPECT_NE(terminal.screen.find("Goal (1-3): trip to lisbon\r\nLisbon is 70% there.\r\n"), std::string::npos)
      << terminal.screen;
  auto drawn = testing::loadPng(card);
  ASSERT_TRUE(drawn.has_value());
  // The card is 360 points wide, a bar of 328 with 16 on either side, drawn at two pixels to the
  // point.
  EXPECT_EQ(drawn->width, 720);
  EXPECT_EQ(RecordingDesktop::nothingOpened(), "");
}

TEST(Program, TheSpokenAndPrintedAnswersLoadNoDrawingLibrary) {
  // The dynamic loader lists what the program would load, as ldd does, without running it.
  g_setenv("LD_TRACE_LOADED_OBJECTS", "1", TRUE);
  // The child inherits the variable, so the loader prints the list in place of running the
  // program. The variable is removed straight afterwards, or the programs started by later tests
  // would be listed instead of run.
  Finished loaded = run({"this-week"});
  g_unsetenv("LD_TRACE_LOADED_OBJECTS");
  // Proves that a list was printed at all; on empty output the checks for absent libraries would
  // pass without meaning anything.
  ASSERT_NE(loaded.out.find("libc.so"), std::string::npos) << loaded.out;
  for (const char* drawing : {"libcairo", "libpango", "libfontconfig", "libgdk_pixbuf", "libfreetype"}) {
    EXPECT_EQ(loaded.out.find(drawing), std::string::npos) << drawing;
  }
}

TEST(Program, AQuestionLeftUnansweredEndsWithAnError) {
  VoiceFolder folder;
  folder.voiceDocument(testing::threeGoals);
  OnTerminal terminal({"--data-dir", folder.path().string(), "ask", "Show my goals"});
  ASSERT_TRUE(terminal.readUntil("Goal (1-3): ")) << terminal.screen;
  // Control-D at the start of a line makes the program's read return no bytes, which it sees as
  // the end of its input.
  terminal.type("\x04");  // end of input
  EXPECT_EQ(terminal.status(), 1);
  EXPECT_NE(terminal.screen.find("sparefold-intents: no goal was picked"), std::string::npos) << terminal.screen;
  EXPECT_EQ(RecordingDesktop::nothingOpened(), "");
}

// "boat" is no goal's id, so the program would have to ask. It fails with status 1 before anything
// is printed, drawn or opened.
TEST(Program, WithoutATerminalTheQuestionFailsAndNothingIsShown) {
  VoiceFolder folder;
  folder.voiceDocument(testing::threeGoals);
  fs::path card = folder.path() / "card.png";
  Finished finished = run({"--data-dir", folder.path().string(), "goals", "--goal", "boat", "--card", card.string()});
  EXPECT_EQ(finished.status, 1);
  EXPECT_EQ(finished.out, "");
  EXPECT_EQ(finished.err, "sparefold-intents: cannot ask \"Which goal?\": no terminal to ask on\n");
  EXPECT_FALSE(fs::exists(card));
  EXPECT_EQ(RecordingDesktop::nothingOpened(), "");
}

// A sentence picks a goal by its name, "Trip to Lisbon", while --goal takes the id, "laptop". Both
// spellings of the option, with a space and with "=", are covered. Logging prints nothing, as its
// action has no dialog.
TEST(Program, RunsTheActionsASentenceAsksFor) {
  struct Case {
    std::vector<std::string> arguments;
    std::string out;
    std::string opened;
  };
  const Case cases[] = {
      {{"ask", "Log a Diff in Sparefold"}, "", "sparefold://log\n"},
      {{"log"}, "", "sparefold://log\n"},
      {{"ask", "what's my diff this week?"}, "You kept $42 this week.\n", ""},
      {{"this-week"}, "You kept $42 this week.\n", ""},
      {{"ask", "How close am I to my goal Trip to Lisbon in Sparefold?"}, "Lisbon is 70% there.\n", ""},
      {{"goals", "--goal", "laptop"}, "Your laptop is 10% there.\n", ""},
      {{"goals", "--goal=bike"}, "Your bike is 40% there.\n", ""},
  };
  VoiceFolder folder;
  folder.voiceDocument(testing::threeGoals);
  for (const Case& c : cases) {
    std::vector<std::string> arguments{"--data-dir", folder.path().string()};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    Finished finished = run(arguments);
    EXPECT_EQ(finished.status, 0) << c.arguments.back() << finished.err;
    EXPECT_EQ(finished.out, c.out) << c.arguments.back();
    EXPECT_EQ(c.opened.empty() ? RecordingDesktop::nothingOpened() : RecordingDesktop::openedLinks(), c.opened)
        << c.arguments.back();
  }
}

// The sentence names a goal that exists, yet its line is not printed. Falling back counts as
// success, hence status 0.
TEST(Program, FallsBackToOpeningSparefoldWhileLocked) {
  VoiceFolder folder;
  folder.voiceDocument(testing::threeGoals);
  folder.lockOn();
  Finished goals = run({"--data-dir", folder.path().string(), "ask", "my goal bike"});
  EXPECT_EQ(goals.status, 0);
  EXPECT_EQ(goals.out, "Opening Sparefold to your goals.\n");
  EXPECT_EQ(RecordingDesktop::openedLinks(), "sparefold://goals\n");
  Finished week = run({"--data-dir", folder.path().string(), "this-week"});
  EXPECT_EQ(week.out, "Opening Sparefold to this week.\n");
  EXPECT_EQ(RecordingDesktop::openedLinks(), "sparefold://week\n");
}

// The sentence is quoted back as the user typed it, not normalised, and the status is 1: the
// command line was correct, but its sentence was not understood.
TEST(Program, ASentenceNoShortcutSaysIsAnErrorListingThePhrases) {
  Finished finished = run({"ask", "Log a Diff for Sparefold"});
  EXPECT_EQ(finished.status, 1);
  EXPECT_EQ(finished.out, "");
  EXPECT_EQ(finished.err,
            "sparefold-intents: no shortcut says \"Log a Diff for Sparefold\". Try one of:\n"
            "  Log a Sparefold\n  Log a Diff in Sparefold\n  Log a Diff with Sparefold\n"
            "  What's my Diff this week in Sparefold\n  Show this week in Sparefold\n  This week in Sparefold\n"
            "  How close am I to my goal in Sparefold\n  Show my goals in Sparefold\n  My goals in Sparefold\n");
  EXPECT_EQ(RecordingDesktop::nothingOpened(), "");
}

TEST(Program, ListsTheShortcutsWithTheApplicationsNameAtTheEnd) {
  Finished finished = run({"shortcuts"});
  EXPECT_EQ(finished.status, 0);
  // Compared byte for byte, so the order of the keys, the order of the shortcuts and the final
  // newline are all part of what is promised.
  EXPECT_EQ(finished.out,
            R"([{"intent":"LogADiffIntent","phrases":["Log a Sparefold","Log a Diff in Sparefold",)"
            R"("Log a Diff with Sparefold"],"shortTitle":"Log a Diff","systemImageName":"plus.circle"},)"
            R"({"intent":"ShowThisWeekIntent","phrases":["What's my Diff this week in Sparefold",)"
            R"("Show this week in Sparefold","This week in Sparefold"],"shortTitle":"This week",)"
            R"("systemImageName":"chart.line.uptrend.xyaxis"},)"
            R"({"intent":"ShowGoalsIntent","phrases":["How close am I to my goal in Sparefold",)"
            R"("Show my goals in Sparefold","My goals in Sparefold"],"shortTitle":"Goals","systemImageName":"target"}])"
            "\n");
}

// Stand-ins for the speech programs that record their arguments, one line each, and succeed or fail.
fs::path speechStandIns(const VoiceFolder& folder, const std::vector<std::pair<std::string, int>>& programs) {
  fs::path bin = folder.path() / "speech-bin";
  fs::create_directories(bin);
  for (const auto& [name, status] : programs) {
    // "for a" without a list walks through the script's arguments, and each is written followed by
    // "|", so their borders show in the log: --wait, -- and a text become "--wait|--|text|". The
    // temporary stream closes at the end of the statement, so the script is complete before it is
    // run.
    std::ofstream(bin / name) << "#!/bin/sh\nfor a; do printf '%s|' \"$a\"; done >>'"
                              << (folder.path() / "said.log").string() << "'\necho >>'"
                              << (folder.path() / "said.log").string() << "'\nexit " << status << "\n";
    // A newly written file is not executable, and the program could not start it as a command
    // without this.
    fs::permissions(bin / name, fs::perms::owner_all);
  }
  return bin;
}

TEST(Program, SpeaksTheAnswerThroughSpeechDispatcherElseEspeakElseSaysWhyNot) {
  struct Case {
    std::string name;
    std::vector<std::pair<std::string, int>> installed;
    std::string said;
    std::string err;
  };
  // The sentence begins with "-n:" on purpose: without the "--" before it, a speech program could
  // take it for an option. When spd-say fails, the log has two lines, which shows that it was
  // tried first and espeak-ng got the same text.
  const Case cases[] = {
      {"speech-dispatcher", {{"spd-say", 0}, {"espeak-ng", 0}}, "--wait|--|-n: You kept $42 this week.|\n", ""},
      {"espeak-ng alone", {{"espeak-ng", 0}}, "--|-n: You kept $42 this week.|\n", ""},
      {"speech-dispatcher failing",
       {{"spd-say", 1}, {"espeak-ng", 0}},
       "--wait|--|-n: You kept $42 this week.|\n--|-n: You kept $42 this week.|\n",
       ""},
      {"neither",
       {},
       "",
       "sparefold-intents: nothing said aloud: spd-say is not installed; espeak-ng is not installed\n"},
  };
  for (const Case& c : cases) {
    VoiceFolder folder;
    folder.voiceDocument(R"({"week": "-n: You kept $42 this week.", "goals": []})");
    fs::path bin = speechStandIns(folder, c.installed);
    // The scripts' folder comes first, so they are found before any speech program of the machine;
    // the system folders after it serve the scripts and the program itself.
    Finished finished = run({"--data-dir", folder.path().string(), "--speak", "this-week"}, std::nullopt,
                            bin.string() + ":/usr/bin:/bin");
    // Speech is an addition to the printed answer. Even with no speech program the status is 0 and
    // the sentence is on standard output; only the explanation goes to standard error.
    EXPECT_EQ(finished.status, 0) << c.name;
    EXPECT_EQ(finished.out, "-n: You kept $42 this week.\n") << c.name;
    EXPECT_EQ(RecordingDesktop::read(folder.path() / "said.log"), c.said) << c.name;
    EXPECT_EQ(finished.err, c.err) << c.name;
  }
}

// Status 2 marks a command line that is wrong in itself, apart from status 1 for an action that
// failed. An empty value as in "--goal=" counts as missing, and an option is refused with a
// command it does not belong to, such as --card with log.
TEST(Program, UsageErrorsEndWithStatusTwo) {
  const std::vector<std::string> usageErrors[] = {
      {},
      {"fly"},
      {"goals", "--goal"},
      {"goals", "--goal="},
      {"this-week", "--goal", "bike"},
      {"log", "--card", "x.png"},
      {"ask"},
      {"ask", "one", "two"},
      {"--colour", "goals"},
      {"--speak=yes", "log"},
  };
  for (const auto& arguments : usageErrors) {
    Finished finished = run(arguments);
    // front() may not be called on the empty list of the first case, so that one gets a label of
    // its own.
    std::string shown = arguments.empty() ? "(nothing)" : arguments.front();
    EXPECT_EQ(finished.status, 2) << shown;
    EXPECT_TRUE(finished.err.starts_with("sparefold-intents: ") && finished.err.ends_with(" (see --help)\n"))
        << finished.err;
    EXPECT_EQ(finished.out, "") << shown;
  }
  Finished help = run({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.out.starts_with("Usage: sparefold-intents")) << help.out;
  Finished version = run({"--version"});
  // The macro has to expand to a string literal, since it is joined to its neighbours at compile
  // time.
  EXPECT_EQ(version.out, "sparefold-intents " SPAREFOLD_VERSION "\n");
}

}  // namespace
}  // namespace sparefold::intents
