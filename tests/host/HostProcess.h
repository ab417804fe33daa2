#pragma once

// Runs the real `sparefold` program (or its crash tests' build) on a temporary folder of its own, as a
// user's terminal would.

#include <sys/types.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "sparefold/documents/PersistedState.h"
#include "sparefold/documents/preferences/PreferencesSuite.h"

namespace sparefold::testing {

struct HostOutcome {
  int status = -1;   // the exit status
  int killedBy = 0;  // the signal that ended it, 0 when it exited
  std::string out;
  std::string err;
};

class HostProcess {
 public:
  // A fresh temporary folder holding the data folder ("data", not created) and the preferences file,
  // for the shipped program or, given, another build of it.
  HostProcess();
  explicit HostProcess(std::filesystem::path program);
  HostProcess(const HostProcess&) = delete;
  HostProcess& operator=(const HostProcess&) = delete;
  ~HostProcess();

  // The session's settings for every run: a time zone and a locale (LC_ALL).
  std::map<std::string, std::string> environment{{"TZ", "Europe/Berlin"}, {"LC_ALL", "en_US.UTF-8"}};

  [[nodiscard]] const std::filesystem::path& root() const { return root_; }
  [[nodiscard]] std::filesystem::path dataDir() const { return root_ / "data"; }
  [[nodiscard]] std::filesystem::path preferencesFile() const { return root_ / "preferences.json"; }

  // Runs `sparefold --data-dir … --preferences … WORDS…` to its end, `input` on its standard input.
  HostOutcome run(const std::vector<std::string>& words, const std::string& input = "",
                  const std::map<std::string, std::string>& extraEnvironment = {}) const;
  // Runs another program (a companion reading the same folder) with exactly `words`, in the same
  // environment, to its end.
  HostOutcome runProgram(const std::filesystem::path& program, const std::vector<std::string>& words) const;
  // Starts another program with exactly `words` without waiting, its output kept under `index`;
  // `finish` waits for it.
  pid_t startProgram(const std::filesystem::path& program, const std::vector<std::string>& words, int index) const;
  // Starts the same without waiting; `finish` waits for it.
  pid_t start(const std::vector<std::string>& words, int index,
              const std::map<std::string, std::string>& extraEnvironment = {}) const;
  HostOutcome finish(pid_t process, int index) const;

  // `run` that must succeed; its standard output.
  std::string succeed(const std::vector<std::string>& words, const std::string& input = "") const;
  // The id in the JSON record a `--json` command printed.
  std::string idOf(const std::vector<std::string>& words) const;

  // The bytes of a file of the data folder; nothing when it is missing.
  [[nodiscard]] std::optional<std::string> file(std::string_view name) const;
  void writeFile(std::string_view name, std::string_view bytes) const;
  // The ledger as the widgets read it, and the preferences as they read them.
  [[nodiscard]] documents::PersistedState state() const;
  [[nodiscard]] documents::PreferencesSuite preferences() const;

 private:
  pid_t spawn(const std::vector<std::string>& arguments, int index,
              const std::map<std::string, std::string>& extraEnvironment) const;

  std::filesystem::path program_;
  std::filesystem::path root_;
};

}  // namespace sparefold::testing
