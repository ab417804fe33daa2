/*
 * Gives a test a temporary folder that a DesktopVoice can read from, along with sample JSON to put
 * in it. The constructor starts from an empty folder, the write helpers fill it with files,
 * voice() builds a reader over the same path, and the destructor deletes everything again. Nothing
 * is written until the test asks for it, so a fresh folder also serves for the case of missing
 * files.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

#include "sparefold/intents/DesktopVoice.h"

namespace sparefold::testing {

// A folder of the desktop application's for one test: what it holds is written by the test.
class VoiceFolder {
 public:
  VoiceFolder() : path_(std::filesystem::path(::testing::TempDir()) / uniqueName()) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~VoiceFolder() { std::filesystem::remove_all(path_); }
  // A copy would share the path, and whichever object died first would delete the folder under the
  // other.
  VoiceFolder(const VoiceFolder&) = delete;
  VoiceFolder& operator=(const VoiceFolder&) = delete;

  [[nodiscard]] const std::filesystem::path& path() const { return path_; }
  [[nodiscard]] intents::DesktopVoice voice() const { return intents::DesktopVoice(path_); }

  void write(const std::string& name, const std::string& text) const {
    // The name may contain subfolders, and ofstream does not create them.
    std::filesystem::create_directories((path_ / name).parent_path());
    // An earlier file of that name is truncated. The temporary stream closes at the end of the
    // statement, so the text can be read as soon as write returns.
    std::ofstream(path_ / name, std::ios::binary) << text;
  }
  void voiceDocument(const std::string& text) const { write("voice.json", text); }
  void lockFile(const std::string& text) const { write("lock.json", text); }
  void lockOn() const { lockFile(R"({"lockEnabled": true, "hashBase64": "c2VjcmV0"})"); }

 private:
  static std::string uniqueName() {
    // The process id keeps parallel test processes apart, the counter the folders within one
    // process: voice-4711-0, then voice-4711-1.
    static std::atomic<int> next{0};
    return "voice-" + std::to_string(getpid()) + "-" + std::to_string(next++);
  }

  std::filesystem::path path_;
};

// Three goals as the desktop application writes them.
inline const std::string threeGoals = R"({
  "week": "You kept $42 this week.",
  "goals": [
    {"id": "bike", "name": "Bike", "line": "Your bike is 40% there.", "fraction": 0.4},
    {"id": "trip", "name": "Trip to Lisbon", "line": "Lisbon is 70% there.", "fraction": 0.7, "darkText": true},
    {"id": "laptop", "name": "Laptop", "line": "Your laptop is 10% there."}
  ]
})";

// Leaves out both the week and the goal's fraction.
inline const std::string oneGoal = R"({"goals": [{"id": "bike", "name": "Bike", "line": "Your bike is 40% there."}]})";

}  // namespace sparefold::testing
