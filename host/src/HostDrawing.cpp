#include "sparefold/host/HostDrawing.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ostream>
#include <string_view>
#include <system_error>

#include "sparefold/shell/ExitStatus.h"
#include "sparefold/shell/Program.h"

namespace sparefold::host {
namespace {

bool names(std::string_view word, std::string_view option) {
  return word == option || (word.starts_with(option) && word.substr(option.size()).starts_with('='));
}

std::filesystem::path drawingLocation() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    std::filesystem::path beside = self.parent_path() / HostDrawing::drawingProgram;
    if (::access(beside.c_str(), X_OK) == 0) return beside;
  }
  return SPAREFOLD_HOST_DRAW_PROGRAM;
}

}  // namespace

bool HostDrawing::needed(std::span<const std::string> words) {
  for (const std::string& word : words) {
    if (word == "--") return false;
    if (names(word, "--chart") || names(word, "--photo")) return true;
  }
  return false;
}

int HostDrawing::handOver(char** argv, std::ostream& err) {
  const std::filesystem::path program = drawingLocation();
  argv[0] = const_cast<char*>(program.c_str());
  ::execv(program.c_str(), argv);
  shell::Program{"sparefold"}.complain(err, "cannot start " + program.string() + ": " + std::strerror(errno));
  return shell::ExitStatus::failed;
}

}  // namespace sparefold::host
