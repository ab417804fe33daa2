#pragma once

#include <ostream>

namespace sparefold::intents {

// The program that draws the goal's card and serves the desktop's search, kept apart so that the
// spoken and printed answers load no drawing library.
struct ProgramHandOver {
  static constexpr const char* drawingProgram = "sparefold-intents-draw";

  // Replaces this process by the drawing program (beside this one, else where it is installed) with
  // the same arguments; returns only when it could not be started, with the exit status, having said
  // why on `err`.
  [[nodiscard]] static int toDrawing(char** argv, std::ostream& err);
};

}  // namespace sparefold::intents
