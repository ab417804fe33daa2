#include "sparefold/widgets/cli/DrawingProgram.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "sparefold/shell/ExitStatus.h"
#include "sparefold/widgets/cli/WidgetsProgram.h"

namespace sparefold::widgets {

std::filesystem::path DrawingProgram::location() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    std::filesystem::path beside = self.parent_path() / fileName;
    if (::access(beside.c_str(), X_OK) == 0) return beside;
  }
  return SPAREFOLD_WIDGETS_DRAW_PROGRAM;
}

int DrawingProgram::handOver(char** argv, std::ostream& err) {
  const std::filesystem::path program = location();
  argv[0] = const_cast<char*>(program.c_str());
  ::execv(program.c_str(), argv);
  WidgetsProgram::program.complain(err, "cannot start " + program.string() + ": " + std::strerror(errno));
  return shell::ExitStatus::failed;
}

}  // namespace sparefold::widgets
