/*
 * Carries the six settings as one comparable value from NotificationCenter::getSettings to
 * HelperOutput::statusLines, which prints their raw values.
 */
#pragma once

#include "sparefold/notify/AlertStyle.h"
#include "sparefold/notify/AuthorizationStatus.h"
#include "sparefold/notify/NotificationSetting.h"

namespace sparefold::notify {

// The desktop's notification settings for the helper.
struct NotificationSettings {
  // Each default here and below has raw value 0, so a centre that fills in nothing reports six
  // zeros.
  AuthorizationStatus authorizationStatus = AuthorizationStatus::notDetermined;
  NotificationSetting alertSetting = NotificationSetting::notSupported;
  AlertStyle alertStyle = AlertStyle::none;
  NotificationSetting soundSetting = NotificationSetting::notSupported;
  NotificationSetting notificationCenterSetting = NotificationSetting::notSupported;
  NotificationSetting lockScreenSetting = NotificationSetting::notSupported;

  friend bool operator==(const NotificationSettings&, const NotificationSettings&) = default;
};

}  // namespace sparefold::notify
