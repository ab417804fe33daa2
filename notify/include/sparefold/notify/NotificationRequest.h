#pragma once

#include <string>

#include "sparefold/notify/UserInfo.h"

namespace sparefold::notify {

// A notification to show at once. A later request with the same identifier replaces it.
struct NotificationRequest {
  std::string identifier;
  std::string title;
  std::string body;
  UserInfo userInfo;

  friend bool operator==(const NotificationRequest&, const NotificationRequest&) = default;
};

}  // namespace sparefold::notify
