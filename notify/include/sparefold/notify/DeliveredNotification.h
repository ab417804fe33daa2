#pragma once

#include <string>

namespace sparefold::notify {

// One of the helper's notifications that the desktop still holds.
struct DeliveredNotification {
  std::string identifier;
  std::string title;

  friend bool operator==(const DeliveredNotification&, const DeliveredNotification&) = default;
};

}  // namespace sparefold::notify
