#include "KillBeforeRename.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>

#include "sparefold/host/AtomicFile.h"

namespace sparefold::testing {
namespace {

void killWhenAsked(const std::filesystem::path& path) {
  const char* fileName = std::getenv(killBeforeRenameVariable.data());
  if (fileName != nullptr && path.filename() == fileName) std::raise(SIGKILL);
}

// Linked beside the program's own main into the crash tests' build of `sparefold`, this sets the store's
// crash point before main runs: that build is the shipped program with this one way of dying added.
[[maybe_unused]] const bool crashPointSet = (host::AtomicFile::beforeRename = killWhenAsked, true);

}  // namespace
}  // namespace sparefold::testing
