/*
 * Runs a child program to its end through GLib and collects its exit status and output;
 * environment changes go into a copy, so the test process keeps its own.
 */
#include "tests/support/FinishedProgram.h"

#include <glib.h>
#include <sys/wait.h>

#include "sparefold/platform/Handles.h"

namespace sparefold::testing {

FinishedProgram FinishedProgram::run(const std::vector<std::string>& command, const std::vector<Variable>& changes) {
  // argv needs writable words, and its pointers lead into this copy, so it must not change once
  // argv is filled.
  std::vector<std::string> words = command;
  std::vector<char*> argv;
  argv.reserve(words.size() + 1);
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  gchar** environment = g_get_environ();
  for (const auto& [name, value] : changes) {
    // Each call consumes the array it is given and returns the one to use, so the handle takes
    // ownership only after the last change.
    environment = value ? g_environ_setenv(environment, name.c_str(), value->c_str(), TRUE)
                        : g_environ_unsetenv(environment, name.c_str());
  }
  platform::GStrvHandle ownedEnvironment(environment);
  gchar* out = nullptr;
  gchar* err = nullptr;
  gint waitStatus = 0;
  GError* failure = nullptr;
  const bool started = g_spawn_sync(nullptr, argv.data(), environment, G_SPAWN_DEFAULT, nullptr, nullptr, &out, &err,
                                    &waitStatus, &failure);
  platform::GTextHandle ownedOut(out);
  platform::GTextHandle ownedErr(err);
  platform::GErrorHandle ownedFailure(failure);
  if (!started) return {.status = -1, .out = {}, .err = failure->message};
  return {WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1, out, err};
}

}  // namespace sparefold::testing
