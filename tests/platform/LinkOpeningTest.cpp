/*
 * Checks openLink against a desktop made of shell scripts: whatever gets launched appends one line
 * to a shared log, and the tests compare that line with the expected text. The environment object
 * is registered during static initialisation, so its SetUp has written the scripts and changed the
 * variables before the first test runs. Since both tests use the one log, a launch has to be read
 * and its log removed before the next launch.
 */
#include "sparefold/platform/LinkOpening.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace sparefold::platform {
namespace {

namespace fs = std::filesystem;

// A desktop of its own for this test program, set up before GIO first reads the user's folders
// (it keeps them for the life of the process): two recording applications, a default handler for
// "sparefold:" links, and a recording xdg-open first on PATH.
class RecordingDesktop : public testing::Environment {
 public:
  // The process id keeps the folders of test programs running at the same time apart.
  static fs::path folder() { return fs::path(testing::TempDir()) / ("link-opening-" + std::to_string(getpid())); }
  static fs::path log() { return folder() / "opened.log"; }

  void SetUp() override {
    fs::create_directories(folder() / "data" / "applications");
    fs::create_directories(folder() / "config");
    fs::create_directories(folder() / "bin");
    executable(folder() / "recorder.sh", "#!/bin/sh\nprintf '%s\\n' \"$*\" >>'" + log().string() + "'\n");
    executable(folder() / "bin" / "xdg-open", "#!/bin/sh\nprintf 'xdg-open %s\\n' \"$*\" >>'" + log().string() + "'\n");
    application("recorder.desktop", "Recorder", "default", "MimeType=x-scheme-handler/sparefold;\n");
    application("other-browser.desktop", "Other Browser", "other", "");
    std::ofstream(folder() / "config" / "mimeapps.list")
        << "[Default Applications]\nx-scheme-handler/sparefold=recorder.desktop\n";
    setenv("XDG_DATA_HOME", (folder() / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (folder() / "config").c_str(), 1);
    // This folder is never created, which hides the applications installed on the machine: only
    // the two entries written above can be found.
    setenv("XDG_DATA_DIRS", (folder() / "no-system-applications").c_str(), 1);
    setenv("PATH", ((folder() / "bin").string() + ":" + std::getenv("PATH")).c_str(), 1);
  }
  void TearDown() override { fs::remove_all(folder()); }

 private:
  // The temporary stream closes at the end of its statement, so the script is complete before it
  // becomes executable.
  static void executable(const fs::path& path, const std::string& text) {
    std::ofstream(path) << text;
    fs::permissions(path, fs::perms::owner_all);
  }
  static void application(const std::string& id, const std::string& name, const std::string& tag,
                          const std::string& extra) {
    std::ofstream(folder() / "data" / "applications" / id)
        << "[Desktop Entry]\nType=Application\nName=" << name << "\nExec=" << (folder() / "recorder.sh").string() << " "
        << tag << " %u\n"
        << extra;
  }
};

// GoogleTest takes ownership of the environment and deletes it; the pointer exists only so that
// the registration runs as an initialiser.
const auto* const desktop = testing::AddGlobalTestEnvironment(new RecordingDesktop);

// A missing file gives the empty text, which the callers rely on to mean that nothing has been
// opened yet.
std::string read(const fs::path& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The launched application writes its line a moment after the launch has been reported.
std::string openedOnceWritten() {
  // Waits at most 100 × 50 ms, about 5 seconds. After that the empty text is returned and the
  // caller's comparison fails instead of hanging.
  for (int attempt = 0; attempt < 100 && read(RecordingDesktop::log()).empty(); ++attempt) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  std::string opened = read(RecordingDesktop::log());
  // The scripts append, so a line left here would show up in front of the next case's line.
  fs::remove(RecordingDesktop::log());
  return opened;
}

TEST(LinkOpening, OpensInTheNamedApplicationOrWithTheDefaultHandler) {
  struct Case {
    std::string url;
    std::optional<std::string> application;
    std::string opened;
  };
  // The application may be given as a desktop file id, as that id without its suffix, or as the
  // name shown to the user. A scheme without a handler falls through to xdg-open.
  const Case cases[] = {
      {"sparefold://feedback", std::nullopt, "default sparefold://feedback\n"},
      {"https://example.invalid/a?b=1&c=%20d", "other-browser.desktop", "other https://example.invalid/a?b=1&c=%20d\n"},
      {"sparefold://goals", "other-browser", "other sparefold://goals\n"},
      {"sparefold://week", "Other Browser", "other sparefold://week\n"},
      {"nohandler://x?y=1", std::nullopt, "xdg-open nohandler://x?y=1\n"},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(openLink(c.url, c.application)) << c.url;
    EXPECT_EQ(openedOnceWritten(), c.opened) << c.url;
  }
}

TEST(LinkOpening, AnApplicationThatIsNotInstalledOpensNothing) {
  EXPECT_FALSE(openLink("sparefold://feedback", "Sparefold Nowhere"));
  // A launch that must not happen cannot be polled for, so a wrongly started handler is given time
  // to write its line.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(read(RecordingDesktop::log()), "") << "not even the default handler";
}

}  // namespace
}  // namespace sparefold::platform
