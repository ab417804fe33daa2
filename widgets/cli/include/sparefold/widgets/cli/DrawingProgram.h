#pragma once

#include <ostream>

namespace sparefold::widgets {

// The program that draws the widgets' faces (render and watch), kept apart so that the widgets
// program itself loads no drawing library.
struct DrawingProgram {
  static constexpr const char* fileName = "sparefold-widgets-draw";

  // Replaces this process by the drawing program (beside this one, else where it is installed) with
  // the same arguments; returns only when it could not be started, with the exit status, having said
  // why on `err`.
  [[nodiscard]] static int handOver(char** argv, std::ostream& err);
};

}  // namespace sparefold::widgets
