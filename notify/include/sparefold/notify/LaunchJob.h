#pragma once

#include <string>

namespace sparefold::notify {

// The per-user launch job that started the helper to post its notification.
struct LaunchJob {
  std::string label;
  std::string plist;  // the file that defines the job
  std::string uid;    // the user whose session runs the job, as a decimal user id

  friend bool operator==(const LaunchJob&, const LaunchJob&) = default;
};

}  // namespace sparefold::notify
