/*
 * Hands the command line to the desktop companion program by exec; a return from exec means it
 * failed, so its result is the complaint and the status is failed.
 */
#include "sparefold/widgets/cli/DesktopProgram.h"

#include "sparefold/platform/CompanionProgram.h"
#include "sparefold/shell/ExitStatus.h"
#include "sparefold/widgets/cli/WidgetsProgram.h"

namespace sparefold::widgets {

int DesktopProgram::handOver(char** argv, std::ostream& err) {
  const std::filesystem::path program =
      platform::CompanionProgram::location(fileName, SPAREFOLD_WIDGETS_DESKTOP_PROGRAM);
  WidgetsProgram::program.complain(err, platform::CompanionProgram::exec(program, argv));
  return shell::ExitStatus::failed;
}

}  // namespace sparefold::widgets
