/*
 * Checks which desktop program the helper turns into, and with which arguments, by really running
 * it. Each test lays out a small installation and puts shell scripts in the program's place that
 * log their tag and arguments. startedFrom() then makes the request in a forked child and reads
 * the log to see which script ran, or gets "" when the request came back.
 */
#include "sparefold/notify/DesktopProgram.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace sparefold::notify {
namespace {

namespace fs = std::filesystem;

// A file that is missing gives an empty string.
std::string read(const fs::path& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// A program that writes its tag and its arguments, one a line, to `log`.
void writeRecorder(const fs::path& path, const std::string& tag, const fs::path& log) {
  // "$@" in quotes keeps an empty argument and one with a space whole, each on its own line. The
  // log is overwritten, not appended to, so it holds one start only.
  std::ofstream(path) << "#!/bin/sh\nprintf '%s\\n' " << tag << " \"$@\" >'" << log.string() << "'\n";
  fs::permissions(path, fs::perms::owner_all);
}

// An installation under a folder of the test's own: the helper in <prefix>/<bindir>, the desktop
// program in <prefix>/<libexecdir>/sparefold, the layout the installation rules use.
class DesktopProgramLookup : public testing::Test {
 protected:
  void SetUp() override {
    prefix_ = fs::path(testing::TempDir()) / ("desktop-program-" + std::to_string(getpid()));
    fs::remove_all(prefix_);
    fs::create_directories(programFolder());
    fs::create_directories(installedFolder());
  }
  void TearDown() override { fs::remove_all(prefix_); }

  fs::path programFolder() const { return prefix_ / INSTALL_BINDIR; }
  fs::path installedFolder() const { return prefix_ / INSTALL_LIBEXECDIR / "sparefold"; }
  fs::path log() const { return prefix_ / "started.log"; }
  // Taken from the path of the built program, so the scripts bear the name the lookup searches
  // for.
  static std::string programName() { return fs::path(DESKTOP_PROGRAM).filename(); }

  // What a child process that asks for the desktop program from `folder` (in the current folder
  // `workingFolder`) ends up running: the log of the program that started, or "" when the request
  // returned.
  std::string startedFrom(const fs::path& folder, const fs::path& workingFolder = "/") const {
    // A log left by an earlier call would be taken for a start by this one.
    fs::remove(log());
    // An empty argument, one with a space and a bare "--" are the ones most easily lost or split
    // on the way. The null ends the list, as exec requires.
    const char* arguments[] = {"sparefold-notify", "--post", "", "two words", "--", nullptr};
    // A successful request replaces the whole process, so it has to run in a child or the test
    // program itself would be gone.
    pid_t child = fork();
    if (child == 0) {
      if (chdir(workingFolder.c_str()) == 0)
        DesktopProgram::replaceProcess(folder, const_cast<char* const*>(arguments));
      // Reached only if the request returned or the folder could not be entered. _exit skips the
      // exit handlers and buffered output the child copied from the test program.
      _exit(100);
    }
    int status = 0;
    waitpid(child, &status, 0);
    bool returned = WIFEXITED(status) && WEXITSTATUS(status) == 100;
    // The two signs must agree: the child exits with 100 exactly when no script wrote a log.
    EXPECT_EQ(returned, !fs::exists(log()));
    return returned ? "" : read(log());
  }

  fs::path prefix_;
};

TEST_F(DesktopProgramLookup, TheInstalledFolderIsFoundFromTheProgramsOwn) {
  EXPECT_EQ(DesktopProgram::installedFolder(programFolder()), installedFolder().lexically_normal());
  // The order matters, since the first candidate that can be started wins: beside the helper, then
  // the installed folder.
  EXPECT_EQ(DesktopProgram::candidates(programFolder()),
            (std::vector{programFolder() / programName(), installedFolder().lexically_normal() / programName()}));
}

TEST_F(DesktopProgramLookup, BesideTheHelperFirstThenWhereItIsInstalledWithTheSameArguments) {
  struct Case {
    const char* what;
    bool beside;
    bool installed;
    const char* started;
  };
  const Case cases[] = {
      {"both", true, true, "beside"},
      {"installed only", false, true, "installed"},
      {"beside only", true, false, "beside"},
      {"neither", false, false, nullptr},
  };
  for (const Case& c : cases) {
    fs::remove_all(programFolder() / programName());
    fs::remove_all(installedFolder() / programName());
    if (c.beside) writeRecorder(programFolder() / programName(), "beside", log());
    if (c.installed) writeRecorder(installedFolder() / programName(), "installed", log());
    // For "both" this is "beside", "--post", a blank line for the empty argument, "two words" and
    // "--". The first argument, the program's name, is not part of "$@" and so does not appear.
    std::string expected = c.started ? std::string(c.started) + "\n--post\n\ntwo words\n--\n" : "";
    EXPECT_EQ(startedFrom(programFolder()), expected) << c.what;
  }
}

// Existing under the right name is not enough. A folder, or a file without the execute permission,
// must not end the search, and the installed program is started instead.
TEST_F(DesktopProgramLookup, WhatCannotBeStartedIsPassedOver) {
  writeRecorder(installedFolder() / programName(), "installed", log());
  fs::create_directories(programFolder() / programName());
  EXPECT_EQ(startedFrom(programFolder()), "installed\n--post\n\ntwo words\n--\n") << "a folder of that name";
  fs::remove_all(programFolder() / programName());
  std::ofstream(programFolder() / programName()) << "#!/bin/sh\n";
  fs::permissions(programFolder() / programName(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(startedFrom(programFolder()), "installed\n--post\n\ntwo words\n--\n") << "a file that is no program";
}

// The script stands in the child's working folder, so a lookup that treated "" or "." as a real
// folder would find and run it. Both must start nothing.
TEST_F(DesktopProgramLookup, WithoutAFolderOfItsOwnNothingIsStarted) {
  writeRecorder(prefix_ / programName(), "current folder", log());
  EXPECT_EQ(startedFrom("", prefix_), "");
  EXPECT_EQ(startedFrom(".", prefix_), "");
}

}  // namespace
}  // namespace sparefold::notify
