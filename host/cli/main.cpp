/*
 * Hands the command line to the host's command registry with the terminal's streams, leaving
 * `drawing` at its default.
 */
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "sparefold/host/HostProgram.h"
#include "sparefold/host/PasscodePrompt.h"

int main(int argc, char** argv) {
  using namespace sparefold::host;
  // "sparefold lock off" has argc 3 and gives {"lock", "off"}; with argc 0 both ends are argv, so
  // the list is empty.
  std::vector<std::string> words(argv + (argc > 0 ? 1 : 0), argv + argc);
  return HostProgram::run(words, HostProgram::registry(),
                          {.out = std::cout,
                           .err = std::cerr,
                           .readPasscode = PasscodePrompt::read,
                           .colour = ::isatty(STDOUT_FILENO) == 1 && std::getenv("NO_COLOR") == nullptr});
}
