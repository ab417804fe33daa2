#include <unistd.h>

#include <iostream>

#include "sparefold/intents/cli/IntentsProgram.h"

int main(int argc, char** argv) {
  using namespace sparefold::intents;
  std::vector<std::string> arguments(argv + 1, argv + argc);
  return runProgram(arguments,
                    {.in = std::cin, .out = std::cout, .err = std::cerr, .inIsTerminal = isatty(STDIN_FILENO) == 1});
}
