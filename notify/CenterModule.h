#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "notify/NotificationCenter.h"

namespace sparefold::notify {

// The desktop's notification centre lives in a module of its own, so that only the runs that talk
// to the desktop pay for loading GLib, GIO and their libraries: a launch job that is merely removed
// starts and ends about as fast as a plain program.
struct CenterModule {
  // The folder of the running program, with any symbolic link resolved.
  static std::filesystem::path programFolder();

  // Where the module is looked for, in this order: beside the program (as in the build tree), then
  // where an installation puts it, found from the program's own folder (so an installation that was
  // moved, or staged under another root, still finds its own module).
  static std::vector<std::filesystem::path> candidates(const std::filesystem::path& programFolder);

  // The folder of an installed module, for a program installed in `programFolder`.
  static std::filesystem::path installedFolder(const std::filesystem::path& programFolder);

  // The first candidate that is a file; nothing when there is none.
  static std::optional<std::filesystem::path> find(const std::filesystem::path& programFolder);

  // The centre from the module at `path`; when there is none or it cannot be loaded, a centre that
  // reports no notification service at all, so the helper still prints its lines and ends normally.
  static std::unique_ptr<NotificationCenter> load(const std::optional<std::filesystem::path>& path);
};

}  // namespace sparefold::notify
