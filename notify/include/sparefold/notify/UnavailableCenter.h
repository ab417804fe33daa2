#pragma once

#include "sparefold/notify/NotificationCenter.h"

namespace sparefold::notify {

// The centre of a helper whose desktop program cannot be started, which is as good as a session
// with no notification service: nothing can be shown, so the helper is denied, holds no
// notifications and posts nothing (a due post still removes its job); its waits still last as long
// as elsewhere.
class UnavailableCenter final : public NotificationCenter {
 public:
  void setDelegate(NotificationDelegate&) override {}
  void removeAllDelivered() override {}
  void getDelivered(std::function<void(std::vector<DeliveredNotification>)> completion) override;
  void getSettings(std::function<void(NotificationSettings)> completion) override;
  void requestAuthorization(std::function<void(bool granted)> completion) override;
  void add(const NotificationRequest& request, std::function<void()> completion) override;
  void openTarget(const std::string&, const std::optional<std::string>&) override {}
  void runUntil(std::chrono::milliseconds wait) override;
  void finish() override { finished_ = true; }
  void finishWhenNoLongerShown(std::chrono::seconds) override { finish(); }

 private:
  bool finished_ = false;
};

}  // namespace sparefold::notify
