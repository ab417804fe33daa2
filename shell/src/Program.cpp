#include "sparefold/shell/Program.h"

#include "sparefold/Version.h"
#include "sparefold/shell/ExitStatus.h"
#include "sparefold/translation/Text.h"

namespace sparefold::shell {

std::vector<std::string_view> Program::arguments(int argc, char** argv) {
  if (argc <= 0) return {};
  return {argv + 1, argv + argc};
}

std::string Program::versionLine() const { return std::string(name) + " " + sparefold::version + "\n"; }

void Program::complain(std::ostream& err, std::string_view message) const { err << name << ": " << message << '\n'; }

int Program::usageError(std::ostream& err, std::string_view message) const {
  // TRANSLATORS: {} is a usage error, such as "unknown option --colour"; --help is the option's name.
  err << name << ": " << translation::trf("{} (see --help)", {message}) << '\n';
  return ExitStatus::usageError;
}

}  // namespace sparefold::shell
