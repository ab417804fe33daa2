#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sparefold/notify/DeliveredNotification.h"
#include "sparefold/notify/NotificationDelegate.h"
#include "sparefold/notify/NotificationRequest.h"
#include "sparefold/notify/NotificationSettings.h"

namespace sparefold::notify {

// The desktop's notification service as the helper uses it, together with the run loop on which
// its completions and clicks arrive. Completions run on that loop (or at once, when the answer is
// known without asking anyone); each is called exactly once.
class NotificationCenter {
 public:
  virtual ~NotificationCenter() = default;

  // Clicks on the helper's notifications go to `delegate` from now on.
  virtual void setDelegate(NotificationDelegate& delegate) = 0;

  // Withdraws every notification of the helper that the desktop still holds; nothing is awaited.
  virtual void removeAllDelivered() = 0;
  virtual void getDelivered(std::function<void(std::vector<DeliveredNotification>)> completion) = 0;
  virtual void getSettings(std::function<void(NotificationSettings)> completion) = 0;
  // Asks for permission to show alerts with sound; an error counts as not granted.
  virtual void requestAuthorization(std::function<void(bool granted)> completion) = 0;
  // Shows the notification at once. The completion follows success and failure alike.
  virtual void add(const NotificationRequest& request, std::function<void()> completion) = 0;

  // Opens a clicked notification's link, in `app` when one is named, and returns once the launch
  // has finished. A link that cannot be opened is left alone.
  virtual void openTarget(const std::string& url, const std::optional<std::string>& app) = 0;

  // Runs the loop until finish() or until `wait` has passed, whichever comes first.
  virtual void runUntil(std::chrono::milliseconds wait) = 0;
  virtual void finish() = 0;
  // Ends the run once the notification added last is no longer shown: clicked (the click goes to
  // the delegate first), dismissed or closed, or `limit` from now. At once when there is no such
  // notification or the desktop could not report a click on it.
  virtual void finishWhenNoLongerShown(std::chrono::seconds limit) = 0;
};

}  // namespace sparefold::notify
