/*
 * Spots command lines that ask for a chart or a photo and hands them to the separate drawing
 * program.
 */
#include "sparefold/host/HostDrawing.h"

#include <ostream>
#include <string_view>

#include "sparefold/platform/CompanionProgram.h"
#include "sparefold/shell/ExitStatus.h"
#include "sparefold/shell/Program.h"

namespace sparefold::host {
namespace {

// Matches "--chart" and "--chart=x", but not "--charts".
bool names(std::string_view word, std::string_view option) {
  return word == option || (word.starts_with(option) && word.substr(option.size()).starts_with('='));
}

}  // namespace

bool HostDrawing::needed(std::span<const std::string> words) {
  for (const std::string& word : words) {
    // Words after "--" are not options.
    if (word == "--") return false;
    if (names(word, "--chart") || names(word, "--photo")) return true;
  }
  return false;
}

int HostDrawing::handOver(char** argv, std::ostream& err) {
  const std::filesystem::path program =
      platform::CompanionProgram::location(drawingProgram, SPAREFOLD_HOST_DRAW_PROGRAM);
  // Reached past exec only if the drawing program did not start, hence the failed status.
  shell::Program{"sparefold"}.complain(err, platform::CompanionProgram::exec(program, argv));
  return shell::ExitStatus::failed;
}

}  // namespace sparefold::host
