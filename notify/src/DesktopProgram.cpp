#include "sparefold/notify/DesktopProgram.h"

#include <unistd.h>

#include <system_error>

namespace sparefold::notify {

std::filesystem::path DesktopProgram::programFolder() {
  std::error_code error;
  return std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
}

std::vector<std::filesystem::path> DesktopProgram::candidates(const std::filesystem::path& programFolder) {
  return {programFolder / SPAREFOLD_NOTIFY_DESKTOP_PROGRAM,
          installedFolder(programFolder) / SPAREFOLD_NOTIFY_DESKTOP_PROGRAM};
}

std::filesystem::path DesktopProgram::installedFolder(const std::filesystem::path& programFolder) {
  return (programFolder / SPAREFOLD_NOTIFY_DESKTOP_FOLDER_FROM_PROGRAM).lexically_normal();
}

// A candidate that is missing, a folder or not executable fails its exec, and the next one is tried.
// Without a folder of its own (no /proc) the helper starts nothing: a bare name would be looked up
// in the current folder.
void DesktopProgram::replaceProcess(const std::filesystem::path& programFolder, char* const* arguments) {
  if (!programFolder.is_absolute()) return;
  for (const std::filesystem::path& candidate : candidates(programFolder)) execv(candidate.c_str(), arguments);
}

}  // namespace sparefold::notify
