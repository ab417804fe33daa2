/*
 * Sets the language first, then either hands the process over for drawing cards or answers the
 * request here on the standard streams.
 */
#include <unistd.h>

#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "sparefold/intents/cli/IntentsProgram.h"
#include "sparefold/intents/cli/ProgramHandOver.h"
#include "sparefold/shell/Program.h"
#include "sparefold/translation/Catalogue.h"

int main(int argc, char** argv) {
  sparefold::translation::Catalogue::useUsersLanguage();
  using namespace sparefold::intents;
  const std::vector<std::string_view> words = sparefold::shell::Program::arguments(argc, argv);
  const std::vector<std::string> arguments(words.begin(), words.end());
  if (drawsCards(arguments)) return ProgramHandOver::toDrawing(argv, std::cerr);
  // isatty gives 1 only for a terminal, so piped or redirected input makes inIsTerminal false.
  return runProgram(arguments,
                    {.in = std::cin, .out = std::cout, .err = std::cerr, .inIsTerminal = isatty(STDIN_FILENO) == 1},
                    CardDrawing{});
}
