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
#include "sparefold/platform/RegularFile.h"
#include "sparefold/shell/Program.h"

namespace {

// The picked file's bytes, once it decodes as a picture the widgets can show.
std::optional<std::string> showablePicture(const std::filesystem::path& file) {
  std::optional<std::string> bytes =
      sparefold::platform::readRegularFile(file, sparefold::platform::PhotoThumbnail::maxFileBytes);
  if (!bytes || !sparefold::platform::PhotoThumbnail::load(file, 1)) return std::nullopt;
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace sparefold::host;
  const std::vector<std::string_view> arguments = sparefold::shell::Program::arguments(argc, argv);
  const std::vector<std::string> words(arguments.begin(), arguments.end());
  return HostProgram::run(words, HostProgram::registry(),
                          {.out = std::cout,
                           .err = std::cerr,
                           .readPasscode = PasscodePrompt::read,
                           .colour = ::isatty(STDOUT_FILENO) == 1 && std::getenv("NO_COLOR") == nullptr,
                           .drawing = {.writeChart = WeeklyChartPicture::write, .readPicture = showablePicture}});
}
