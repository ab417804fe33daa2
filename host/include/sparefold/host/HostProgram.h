#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "sparefold/host/CommandRegistry.h"
#include "sparefold/host/HostDrawing.h"

namespace sparefold::host {

// The `sparefold` program: options that hold for every command ("--data-dir", "--preferences",
// "--now", "--json", "--help", "--version"), then a command from the registry with its own arguments.
// A usage error is one line on the error stream and status 2; a refused input or document one line and
// status 1, with nothing written.
struct HostProgram {
  // What a run reads and writes besides its files.
  struct Terminal {
    std::ostream& out;
    std::ostream& err;
    std::function<std::optional<std::string>(std::string_view prompt)> readPasscode;
    bool colour = false;  // `out` is a terminal, and NO_COLOR is not set
    HostDrawing drawing = {};
  };

  // Every command of the program.
  static CommandRegistry registry();

  // Runs the words after the program's name; returns the exit status.
  static int run(std::span<const std::string> words, const CommandRegistry& registry, const Terminal& terminal);
};

}  // namespace sparefold::host
