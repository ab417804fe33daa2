#include "sparefold/intents/cli/ProgramHandOver.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "sparefold/shell/ExitStatus.h"
#include "sparefold/shell/Program.h"

namespace sparefold::intents {

std::filesystem::path ProgramHandOver::drawingLocation() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    std::filesystem::path beside = self.parent_path() / drawingProgram;
    if (::access(beside.c_str(), X_OK) == 0) return beside;
  }
  return SPAREFOLD_INTENTS_DRAW_PROGRAM;
}

int ProgramHandOver::toDrawing(char** argv, std::ostream& err) {
  const std::filesystem::path program = drawingLocation();
  argv[0] = const_cast<char*>(program.c_str());
  ::execv(program.c_str(), argv);
  shell::Program{"sparefold-intents"}.complain(err, "cannot start " + program.string() + ": " + std::strerror(errno));
  return shell::ExitStatus::failed;
}

}  // namespace sparefold::intents
