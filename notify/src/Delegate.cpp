/*
 * Answers a click: opens the notification's link when it has one, then ends the centre's wait.
 */
#include "sparefold/notify/Delegate.h"

namespace sparefold::notify {

void Delegate::didReceive(const NotificationResponse& response, const std::function<void()>& completionHandler) {
  if (response.userInfo.url) center_.openTarget(*response.userInfo.url, response.userInfo.app);
  completionHandler();
  center_.finish();
}

}  // namespace sparefold::notify
