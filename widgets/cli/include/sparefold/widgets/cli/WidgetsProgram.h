#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <string_view>

#include "sparefold/shell/Program.h"
#include "sparefold/widgets/cli/Invocation.h"

namespace sparefold::widgets {

// The widgets program: answers one request and says how it went as an exit status.
struct WidgetsProgram {
  static constexpr shell::Program program{"sparefold-widgets"};

  struct Environment {
    std::ostream& out;
    std::ostream& err;
    bool outIsTerminal = false;  // lay the JSON out for a person
    int outDescriptor = 1;       // out's file descriptor, which a followed answer is written to whole
    // Hands render, watch and the actions over to the program that has the desktop's libraries; its
    // exit status when it could not.
    std::function<int()> handOverToDesktop = {};
  };

  [[nodiscard]] static int run(const Invocation& invocation, const Environment& environment);

  // One command's help; the program's for no command (or a name that is none).
  [[nodiscard]] static std::string help(std::string_view command);
};

}  // namespace sparefold::widgets
