#pragma once

// A desktop of their own for the tests of one program, set up before GIO first reads the user's
// folders (it keeps them for the life of the process): an application that records the links it is
// asked to open, the desktop's handler for "sparefold:" links and for PNG pictures, a recording
// xdg-open first on PATH, a runtime folder, and no system applications. Programs the tests start
// inherit it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace sparefold::testing {

class RecordingDesktop : public ::testing::Environment {
 public:
  static std::filesystem::path folder() {
    return std::filesystem::path(::testing::TempDir()) / ("intents-desktop-" + std::to_string(getpid()));
  }
  static std::filesystem::path log() { return folder() / "opened.log"; }
  static std::filesystem::path runtimeFolder() { return folder() / "runtime"; }

  void SetUp() override {
    namespace fs = std::filesystem;
    fs::create_directories(folder() / "data" / "applications");
    fs::create_directories(folder() / "config");
    fs::create_directories(folder() / "bin");
    fs::create_directories(folder() / "system");
    fs::create_directories(runtimeFolder());
    fs::permissions(runtimeFolder(), fs::perms::owner_all);
    // The system's MIME database alone, so that a PNG is known as one; no system application.
    if (fs::exists("/usr/share/mime")) fs::create_directory_symlink("/usr/share/mime", folder() / "system" / "mime");
    executable(folder() / "recorder.sh", "#!/bin/sh\nprintf '%s\\n' \"$*\" >>'" + log().string() + "'\n");
    executable(folder() / "bin" / "xdg-open", "#!/bin/sh\nprintf 'xdg-open %s\\n' \"$*\" >>'" + log().string() + "'\n");
    std::ofstream(folder() / "data" / "applications" / "recorder.desktop")
        << "[Desktop Entry]\nType=Application\nName=Recorder\nExec=" << (folder() / "recorder.sh").string()
        << " %u\nMimeType=x-scheme-handler/sparefold;image/png;\n";
    std::ofstream(folder() / "config" / "mimeapps.list")
        << "[Default Applications]\nx-scheme-handler/sparefold=recorder.desktop\nimage/png=recorder.desktop\n";
    setenv("XDG_DATA_HOME", (folder() / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (folder() / "config").c_str(), 1);
    setenv("XDG_DATA_DIRS", (folder() / "system").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", runtimeFolder().c_str(), 1);
    setenv("PATH", ((folder() / "bin").string() + ":" + std::getenv("PATH")).c_str(), 1);
  }
  void TearDown() override { std::filesystem::remove_all(folder()); }

  // The links opened since the last call, one a line, once the launched recorder has written them
  // (it writes a moment after the launch has been reported). Waits only while nothing was opened.
  static std::string openedLinks(std::chrono::milliseconds wait = std::chrono::milliseconds(3000)) {
    auto deadline = std::chrono::steady_clock::now() + wait;
    while (read(log()).empty() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::string opened = read(log());
    std::filesystem::remove(log());
    return opened;
  }

  // Nothing opened: a short wait for a launch that should not come.
  static std::string nothingOpened() { return openedLinks(std::chrono::milliseconds(300)); }

  static std::string read(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }

 private:
  static void executable(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path) << text;
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
  }
};

// Set up once for the whole test program, however many of its files use it.
inline const auto* const recordingDesktop = ::testing::AddGlobalTestEnvironment(new RecordingDesktop);

}  // namespace sparefold::testing
