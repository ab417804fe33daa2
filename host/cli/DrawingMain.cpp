// `sparefold` with its charts and the photo check, which `sparefold` hands the command lines that ask
// for them over to.
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "sparefold/host/HostDrawing.h"
#include "sparefold/host/HostProgram.h"
#include "sparefold/host/PasscodePrompt.h"
#include "sparefold/host/reports/WeeklyChartPicture.h"
#include "sparefold/platform/PhotoThumbnail.h"
#include "sparefold/shell/Program.h"
#include "sparefold/translation/Catalogue.h"

int main(int argc, char** argv) {
  sparefold::translation::Catalogue::useUsersLanguage();
  using namespace sparefold::host;
  const std::vector<std::string_view> arguments = sparefold::shell::Program::arguments(argc, argv);
  // The views are copied into owned strings because the command parser takes a span of
  // std::string; the iterator-pair constructor makes the explicit conversion that a string_view
  // needs.
  const std::vector<std::string> words(arguments.begin(), arguments.end());
  // Colour depends on standard output alone: piping it turns colour off, redirecting only standard
  // error does not. NO_COLOR counts as soon as it is set, even to an empty text, since getenv then
  // returns a non-null pointer.
  return HostProgram::run(words, HostProgram::registry(),
                          {.out = std::cout,
                           .err = std::cerr,
                           .readPasscode = PasscodePrompt::read,
                           .colour = ::isatty(STDOUT_FILENO) == 1 && std::getenv("NO_COLOR") == nullptr,
                           .drawing = {.writeChart = WeeklyChartPicture::write,
                                       .readPicture = sparefold::platform::PhotoThumbnail::showableBytes}});
}
