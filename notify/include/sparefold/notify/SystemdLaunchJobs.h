#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "sparefold/notify/LaunchJobs.h"

namespace sparefold::notify {

// Launch jobs as systemd user timers: the job labelled L is the timer "L.timer", defined by the
// unit file the job names as its plist.
class SystemdLaunchJobs final : public LaunchJobs {
 public:
  // Removes the unit file when it is one of the job's own (a failure is ignored), then disables and
  // stops the timer, and waits for systemctl to end whatever its status. Disabling also removes the
  // timer from the units started at login. The service the timer starts, which may be this very
  // process, is left running. The plist comes from a command line anyone can type, so any other file
  // it names is left alone: only "L.timer" or "L.service", a regular file (no symbolic link), right in
  // the systemd user folder of the user whose manager runs the job ("systemd/user" in
  // XDG_CONFIG_HOME or in the home's ".config" for the current user; in the home's ".config" for
  // another).
  void deleteJob(const LaunchJob& job) override;

  // Whether `file` is named as a unit of the job labelled `label` ("L.timer" or "L.service") and is
  // a regular file, not a symbolic link; where it lies is not looked at.
  static bool isUnitFileOf(const std::string& label, const std::filesystem::path& file);

  // The systemctl command for a job; nothing for an empty label. `otherUser` names the user whose
  // manager runs the job when that is not the current user.
  static std::optional<std::vector<std::string>> disableCommand(const std::string& label,
                                                                const std::optional<std::string>& otherUser);

  // The name of the user with this decimal id when that is a user other than the current one;
  // nothing for the current user, an unknown id or a text that is no user id.
  static std::optional<std::string> otherUserName(const std::string& uid);
};

}  // namespace sparefold::notify
