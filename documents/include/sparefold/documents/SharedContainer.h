#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "sparefold/documents/preferences/PreferencesSuite.h"

namespace sparefold::documents {

// Where the desktop application leaves what the companions read: its folder (the state document, goal
// photos) and its shared preferences suite. Nothing is created, tested or cached: a missing folder or
// suite simply reads as holding nothing.
struct SharedContainer {
  // The application group's preferences suite, shared by the application and its companions.
  static constexpr std::string_view suiteName = "R2VQ8N5LJC.group.com.sparefold.desktop";
  // Goal photos, in a folder of the application's folder, named by the last path component of a
  // goal's photo reference.
  static constexpr std::string_view goalPhotosFolderName = "GoalPhotos";

  // What a program's command line may put in place of the usual locations ("--data-dir",
  // "--preferences"): another folder, another suite file.
  struct Overrides {
    std::optional<std::filesystem::path> dataDirectory;
    std::optional<std::filesystem::path> preferencesFile;
  };

  // ".local/share/Sparefold" in the user's real home folder, even in a sandbox that points HOME and
  // XDG_DATA_HOME elsewhere.
  [[nodiscard]] static std::filesystem::path desktopAppDirectory();
  [[nodiscard]] static std::filesystem::path desktopAppDirectory(const Overrides& overrides);

  // "<config>/sparefold/R2VQ8N5LJC.group.com.sparefold.desktop.json".
  [[nodiscard]] static std::filesystem::path suiteFile();
  // A program's own preferences, "<config>/sparefold/<program>.json", which stand in for a suite
  // that cannot be opened.
  [[nodiscard]] static std::filesystem::path standardPreferencesFile(std::string_view programName);

  // The shared suite (or the override's file), else the program's standard preferences, read afresh.
  [[nodiscard]] static PreferencesSuite openSuite(std::string_view programName, const Overrides& overrides = {});
};

}  // namespace sparefold::documents
