#pragma once

#include "sparefold/notify/UserInfo.h"

namespace sparefold::notify {

// The user's click on one of the helper's notifications, with what that notification carries.
struct NotificationResponse {
  UserInfo userInfo;
};

}  // namespace sparefold::notify
