// The voice answers that draw: a goal's card (--card) and the desktop's search, which
// `sparefold-intents` hands its command line over to.
#include <unistd.h>

#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "sparefold/intents/GoalSiriCard.h"
#include "sparefold/intents/cli/IntentsProgram.h"
#include "sparefold/intents/cli/SearchProvider.h"
#include "sparefold/shell/Program.h"
#include "sparefold/translation/Catalogue.h"

int main(int argc, char** argv) {
  // The language is set before the command line is parsed, since usage errors and the help text
  // are already looked up in translation.
  sparefold::translation::Catalogue::useUsersLanguage();
  using namespace sparefold::intents;
  const std::vector<std::string_view> words = sparefold::shell::Program::arguments(argc, argv);
  const std::vector<std::string> arguments(words.begin(), words.end());
  // Both functions must be set: the run calls them without checking, and an empty std::function
  // would throw.
  const CardDrawing drawing{
      .writeCard = [](const sparefold::documents::VoiceDocument::Goal& goal, const DesktopVoice& voice,
                      const std::filesystem::path& file) { return GoalSiriCard::of(goal, voice).writePng(file); },
      .serveSearch = serveSearch};
  // When standard input is a pipe or a file, inIsTerminal is false and "Which goal?" fails at once
  // instead of reading that input.
  return runProgram(arguments,
                    {.in = std::cin, .out = std::cout, .err = std::cerr, .inIsTerminal = isatty(STDIN_FILENO) == 1},
                    drawing);
}
