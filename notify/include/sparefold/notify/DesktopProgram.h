#pragma once

#include <filesystem>
#include <vector>

namespace sparefold::notify {

// The program that carries out every run that needs the desktop's notification service. Only
// those runs pay for loading GLib, GIO and their libraries: a launch job that is merely removed
// starts and ends about as fast as a plain program. The helper hands a run over by becoming that
// program (exec) with its own command line unchanged, so the command line is all that passes.
struct DesktopProgram {
  // The folder of the running program, with any symbolic link resolved.
  static std::filesystem::path programFolder();

  // Where the desktop program is looked for, in this order: beside the helper (as in the build
  // tree), then where an installation puts it, found from the helper's own folder (so an
  // installation that was moved, or staged under another root, still starts its own).
  static std::vector<std::filesystem::path> candidates(const std::filesystem::path& programFolder);

  // The folder of an installed desktop program, for a helper installed in `programFolder`.
  static std::filesystem::path installedFolder(const std::filesystem::path& programFolder);

  // Replaces this process with the first candidate that starts, given `arguments` (the helper's
  // own, program name first, null-terminated) and the environment unchanged. Returns only when
  // none could be started.
  static void replaceProcess(const std::filesystem::path& programFolder, char* const* arguments);
};

}  // namespace sparefold::notify
