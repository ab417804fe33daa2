#pragma once

namespace sparefold::shell {

// How a program's run ended, the same for every program.
struct ExitStatus {
  static constexpr int done = 0;
  static constexpr int failed = 1;      // the request was understood but could not be carried out or answered
  static constexpr int usageError = 2;  // the command line does not say what to do
};

}  // namespace sparefold::shell
