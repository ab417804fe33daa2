#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sparefold::host {

// Reads a passcode: on a terminal, after `prompt` on the standard error and without echoing what is
// typed; otherwise one line of the standard input, so scripts and tests can give it.
struct PasscodePrompt {
  static std::optional<std::string> read(std::string_view prompt);
};

}  // namespace sparefold::host
