/*
 * Picks the executable beside the running one, or else the installed path without checking it, and
 * replaces the process with execv.
 */
#include "sparefold/platform/CompanionProgram.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace sparefold::platform {

std::filesystem::path CompanionProgram::location(std::string_view name, const std::filesystem::path& installed) {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    std::filesystem::path beside = self.parent_path() / name;
    if (::access(beside.c_str(), X_OK) == 0) return beside;
  }
  return installed;
}

std::string CompanionProgram::exec(const std::filesystem::path& program, char** argv) {
  // From here argv[0] points into the storage of `program`, so after a failed start it is valid
  // only as long as `program` is.
  argv[0] = const_cast<char*>(program.c_str());
  ::execv(program.c_str(), argv);
  return "cannot start " + program.string() + ": " + std::strerror(errno);
}

}  // namespace sparefold::platform
