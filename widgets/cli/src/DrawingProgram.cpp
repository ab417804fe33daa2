/*
 * Hands the command line to the drawing companion program by exec; coming back from exec means
 * failure, so the reason is printed and the failed status returned.
 */
#include "sparefold/widgets/cli/DrawingProgram.h"

#include "sparefold/platform/CompanionProgram.h"
#include "sparefold/shell/ExitStatus.h"
#include "sparefold/widgets/cli/WidgetsProgram.h"

namespace sparefold::widgets {

int DrawingProgram::handOver(char** argv, std::ostream& err) {
  const std::filesystem::path program = platform::CompanionProgram::location(fileName, SPAREFOLD_WIDGETS_DRAW_PROGRAM);
  WidgetsProgram::program.complain(err, platform::CompanionProgram::exec(program, argv));
  return shell::ExitStatus::failed;
}

}  // namespace sparefold::widgets
