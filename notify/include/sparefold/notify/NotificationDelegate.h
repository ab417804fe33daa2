#pragma once

#include <functional>

#include "sparefold/notify/NotificationResponse.h"

namespace sparefold::notify {

// Receives the clicks the notification centre reports.
class NotificationDelegate {
 public:
  virtual ~NotificationDelegate() = default;

  // The delegate must call `completionHandler` once it has handled the click.
  virtual void didReceive(const NotificationResponse& response, const std::function<void()>& completionHandler) = 0;
};

}  // namespace sparefold::notify
