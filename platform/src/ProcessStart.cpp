/*
 * Runs a program to its end and gives its exit code. The program is looked up in PATH, inherits
 * the environment and has its three standard streams on /dev/null. Nothing is returned for an
 * empty argument list, a failed start or an end by a signal.
 */
#include "sparefold/platform/ProcessStart.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

extern char** environ;

namespace sparefold::platform {
namespace {

class SpawnStreams {
 public:
  SpawnStreams() {
    posix_spawn_file_actions_init(&actions_);
    for (int stream : {0, 1, 2}) {
      posix_spawn_file_actions_addopen(&actions_, stream, "/dev/null", stream == 0 ? O_RDONLY : O_WRONLY, 0);
    }
  }
  ~SpawnStreams() { posix_spawn_file_actions_destroy(&actions_); }
  SpawnStreams(const SpawnStreams&) = delete;
  SpawnStreams& operator=(const SpawnStreams&) = delete;

  const posix_spawn_file_actions_t* actions() const { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_;
};

std::optional<int> waitForExit(pid_t child) {
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return std::nullopt;
  }
  if (!WIFEXITED(status)) return std::nullopt;
  return WEXITSTATUS(status);
}

}  // namespace

std::optional<int> runAndWait(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return std::nullopt;
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  // The pointers refer to the caller's strings, which outlive the call; the list must end with a
  // null pointer.
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  SpawnStreams streams;
  pid_t child = 0;
  // Returns an error number directly instead of setting errno, so 0 is the only success.
  if (posix_spawnp(&child, argv[0], streams.actions(), nullptr, argv.data(), environ) != 0) return std::nullopt;
  return waitForExit(child);
}

}  // namespace sparefold::platform
