#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sparefold::testing {

// A program the tests ran to its end, with no terminal: its exit status (-1 when it did not start or
// did not exit) and everything it wrote.
struct FinishedProgram {
  int status = -1;
  std::string out;
  std::string err;

  // One change to the test's own environment: the variable set to a value, or unset.
  using Variable = std::pair<std::string, std::optional<std::string>>;

  // Runs `command` (the program's path first) in the test's environment with `changes` made to it.
  [[nodiscard]] static FinishedProgram run(const std::vector<std::string>& command,
                                           const std::vector<Variable>& changes = {});
};

}  // namespace sparefold::testing
