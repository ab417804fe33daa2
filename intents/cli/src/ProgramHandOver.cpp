/*
 * Hands the process over: the exec runs while complain's argument is being evaluated, so the
 * message and the failed status follow only if the exec returned.
 */
#include "sparefold/intents/cli/ProgramHandOver.h"

#include "sparefold/platform/CompanionProgram.h"
#include "sparefold/shell/ExitStatus.h"
#include "sparefold/shell/Program.h"

namespace sparefold::intents {

int ProgramHandOver::toDrawing(char** argv, std::ostream& err) {
  const std::filesystem::path program =
      platform::CompanionProgram::location(drawingProgram, SPAREFOLD_INTENTS_DRAW_PROGRAM);
  shell::Program{"sparefold-intents"}.complain(err, platform::CompanionProgram::exec(program, argv));
  return shell::ExitStatus::failed;
}

}  // namespace sparefold::intents
