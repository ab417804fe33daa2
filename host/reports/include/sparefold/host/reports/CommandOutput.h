#pragma once

#include <string>

namespace sparefold::host {

// What one command gives back to the program: the text for standard output, a one-line error for
// standard error, and the exit status (0 on success, 1 when the ledger does not hold what was asked
// for or the output cannot be written, 2 for a usage error).
struct CommandOutput {
  std::string out;
  std::string error;
  int status = 0;

  static CommandOutput success(std::string text) { return {.out = std::move(text), .error = {}, .status = 0}; }
  static CommandOutput failure(int status, std::string message) {
    return {.out = {}, .error = std::move(message) + "\n", .status = status};
  }
};

}  // namespace sparefold::host
