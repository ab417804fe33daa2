#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace sparefold::shell {

// A program as its command line presents it: by its name in the version line and before every
// error, each error one line on the error stream.
struct Program {
  std::string_view name;

  // The words after the program's name; none when the program was started without even its name.
  [[nodiscard]] static std::vector<std::string_view> arguments(int argc, char** argv);

  // "<name> <version>" and a line feed.
  [[nodiscard]] std::string versionLine() const;

  // "<name>: <message>" and a line feed.
  void complain(std::ostream& err, std::string_view message) const;

  // "<name>: <message> (see --help)" and a line feed; returns the status of a usage error.
  [[nodiscard]] int usageError(std::ostream& err, std::string_view message) const;
};

}  // namespace sparefold::shell
