#pragma once

#include <ostream>

namespace sparefold::widgets {

// The program of the widgets' commands that need the desktop's libraries: drawing the faces (render
// and watch) and handing the actions' links over to the application (GIO). Kept apart so that the
// widgets program itself, run by status bars again and again, loads none of them.
struct DesktopProgram {
  static constexpr const char* fileName = "sparefold-widgets-desktop";

  // Replaces this process by the desktop program (beside this one, else where it is installed) with
  // the same arguments; returns only when it could not be started, with the exit status, having said
  // why on `err`.
  [[nodiscard]] static int handOver(char** argv, std::ostream& err);
};

}  // namespace sparefold::widgets
