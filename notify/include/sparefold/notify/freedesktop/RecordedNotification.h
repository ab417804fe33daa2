#pragma once

#include <cstdint>
#include <string>

#include "sparefold/notify/UserInfo.h"
#include "sparefold/notify/freedesktop/ServerInstance.h"

namespace sparefold::notify {

// A notification the helper posted, as it keeps it: freedesktop servers neither list a client's
// notifications nor carry data for a click.
struct RecordedNotification {
  std::string identifier;
  std::string title;
  std::uint32_t serverId = 0;  // the id the server gave it
  UserInfo userInfo;
  double postedAt = 0;  // seconds since 2001-01-01T00:00:00Z, as the product stores every instant
  ServerInstance server;

  friend bool operator==(const RecordedNotification&, const RecordedNotification&) = default;
};

}  // namespace sparefold::notify
