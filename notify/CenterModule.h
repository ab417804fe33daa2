#pragma once

#include <filesystem>
#include <memory>

#include "notify/NotificationCenter.h"

namespace sparefold::notify {

// The desktop's notification centre lives in a module beside the program, so that only the runs
// that talk to the desktop pay for loading GLib, GIO and their libraries: a launch job that is
// merely removed starts and ends about as fast as a plain program.
struct CenterModule {
  static std::filesystem::path besideProgram();

  // The centre from the module at `path`; when it cannot be loaded, a centre that reports no
  // notification service at all, so the helper still prints its lines and ends normally.
  static std::unique_ptr<NotificationCenter> load(const std::filesystem::path& path);
};

}  // namespace sparefold::notify
