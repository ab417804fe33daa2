#pragma once

#include "sparefold/widgets/cli/Invocation.h"
#include "sparefold/widgets/cli/WidgetsProgram.h"

namespace sparefold::widgets {

// The widgets program's commands that need the desktop's libraries, in a program of their own: render
// and watch draw the faces, and the actions hand a link over to the application. Only that program
// loads the drawing libraries and GIO, so every text answer starts as fast as reading the ledger.
struct DesktopCommands {
  // Exit status as the widgets program gives it; a usage error for any other command.
  [[nodiscard]] static int run(const Invocation& invocation, const WidgetsProgram::Environment& environment);
};

}  // namespace sparefold::widgets
