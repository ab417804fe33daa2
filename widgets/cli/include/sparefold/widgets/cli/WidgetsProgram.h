#pragma once

#include <functional>
#include <ostream>
#include <string>

#include "sparefold/widgets/cli/Invocation.h"

namespace sparefold::widgets {

// The widgets program: answers one request and says how it went as an exit status.
struct WidgetsProgram {
  static constexpr std::string_view name = "sparefold-widgets";
  static constexpr int usageError = 2;

  struct Environment {
    std::ostream& out;
    std::ostream& err;
    bool outIsTerminal = false;  // lay the JSON out for a person
    // Hands a link over to the desktop application; true once it was handed to a handler.
    std::function<bool(const std::string& link)> openLink;
  };

  [[nodiscard]] static int run(const Invocation& invocation, const Environment& environment);

  // The program's help, or one command's; none for a name that is not a command.
  [[nodiscard]] static std::optional<std::string> help(std::string_view topic);
};

}  // namespace sparefold::widgets
