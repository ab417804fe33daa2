#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "sparefold/intents/cli/CardDrawing.h"
#include "sparefold/intents/cli/CommandLine.h"

namespace sparefold::intents {

// Where the program talks: the answer on `out`, errors and the question's prompt on `err`, the
// question's answer from `in` (asked only when `inIsTerminal`).
struct ProgramStreams {
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
  bool inIsTerminal = false;
};

// Runs the program on the arguments after its name and returns its exit status: done when an answer
// was given (also when Sparefold was opened instead), failed when the request could not be answered
// (no goal picked, a sentence not understood, a card that could not be written), or a usage error.
// Cards are drawn and the search is served with `drawing`.
[[nodiscard]] int runProgram(const std::vector<std::string>& arguments, const ProgramStreams& streams,
                             const CardDrawing& drawing);

// Whether the arguments ask for a card or the search, which the drawing program answers.
[[nodiscard]] bool drawsCards(const std::vector<std::string>& arguments);

// The shortcuts as JSON: each action's intent, its phrases with the application's name, short title
// and icon name, in the order they are offered.
[[nodiscard]] std::string shortcutsJson();

}  // namespace sparefold::intents
