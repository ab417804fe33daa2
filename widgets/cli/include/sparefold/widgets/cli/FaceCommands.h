#pragma once

#include "sparefold/widgets/cli/Invocation.h"
#include "sparefold/widgets/cli/WidgetsProgram.h"

namespace sparefold::widgets {

// The widgets program's two drawing commands, render and watch, in a program of their own: only it
// loads the drawing libraries, so every text answer starts as fast as reading the ledger.
struct FaceCommands {
  // Exit status as the widgets program gives it; a usage error for any other command.
  [[nodiscard]] static int run(const Invocation& invocation, const WidgetsProgram::Environment& environment);
};

}  // namespace sparefold::widgets
