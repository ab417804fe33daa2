#pragma once

#include <optional>
#include <string>
#include <vector>

#include "sparefold/notify/LaunchJobs.h"

namespace sparefold::notify {

// Launch jobs as systemd user timers: the job labelled L is the timer "L.timer", defined by the
// unit file the job names as its plist.
class SystemdLaunchJobs final : public LaunchJobs {
 public:
  // Removes the unit file (a failure is ignored), then disables and stops the timer, and waits for
  // systemctl to end whatever its status. Disabling also removes the timer from the units started
  // at login. The service the timer starts, which may be this very process, is left running.
  void deleteJob(const LaunchJob& job) override;

  // The systemctl command for a job; nothing for an empty label. `otherUser` names the user whose
  // manager runs the job when that is not the current user.
  static std::optional<std::vector<std::string>> disableCommand(const std::string& label,
                                                                const std::optional<std::string>& otherUser);

  // The name of the user with this decimal id when that is a user other than the current one;
  // nothing for the current user, an unknown id or a text that is no user id.
  static std::optional<std::string> otherUserName(const std::string& uid);
};

}  // namespace sparefold::notify
