#pragma once

#include <string>

namespace sparefold::notify {

// One run of a notification server: the session bus it is on and its unique name there. Unique
// names are never reused during a bus's life, so a change in either means the server (or the whole
// session) has restarted, and the ids the earlier run gave out mean nothing any more.
struct ServerInstance {
  std::string busId;
  std::string owner;

  friend bool operator==(const ServerInstance&, const ServerInstance&) = default;
};

}  // namespace sparefold::notify
