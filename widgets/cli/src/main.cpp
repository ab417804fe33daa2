/*
 * Parses the command line into an invocation and runs it on the process's own streams; arguments
 * that do not parse end in a usage error on standard error, and nothing is run.
 */
#include <unistd.h>

#include <iostream>
#include <string_view>
#include <vector>

#include "sparefold/shell/Program.h"
#include "sparefold/translation/Catalogue.h"
#include "sparefold/widgets/cli/DesktopProgram.h"
#include "sparefold/widgets/cli/Invocation.h"
#include "sparefold/widgets/cli/WidgetsProgram.h"

int main(int argc, char** argv) {
  sparefold::translation::Catalogue::useUsersLanguage();
  using sparefold::widgets::Invocation;
  using sparefold::widgets::WidgetsProgram;
  const std::vector<std::string_view> arguments = sparefold::shell::Program::arguments(argc, argv);
  const auto invocation = Invocation::parse(arguments);
  if (!invocation) return WidgetsProgram::program.usageError(std::cerr, invocation.error());
  // The handover is a callback, so it happens only if the run calls it, and it passes on the
  // original `argv` rather than the parsed invocation.
  const WidgetsProgram::Environment environment{
      .out = std::cout,
      .err = std::cerr,
      .outIsTerminal = ::isatty(STDOUT_FILENO) == 1,
      .outDescriptor = STDOUT_FILENO,
      .handOverToDesktop = [argv] { return sparefold::widgets::DesktopProgram::handOver(argv, std::cerr); }};
  return WidgetsProgram::run(*invocation, environment);
}
