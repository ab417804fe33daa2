#pragma once

#include "sparefold/notify/NotificationCenter.h"
#include "sparefold/notify/NotificationDelegate.h"

namespace sparefold::notify {

// Handles a click on one of the helper's notifications: opens the link it carries, then ends
// the run.
class Delegate final : public NotificationDelegate {
 public:
  explicit Delegate(NotificationCenter& center) : center_(center) {}

  void didReceive(const NotificationResponse& response, const std::function<void()>& completionHandler) override;

 private:
  NotificationCenter& center_;
};

}  // namespace sparefold::notify
