/*
 * Derives the notification settings from what is known of the session, in order: no bus, a bus
 * without a running server, then a running server. The two early returns name only the
 * authorization status, so the other settings keep their defaults.
 */
#include "sparefold/notify/freedesktop/ServerFacts.h"

namespace sparefold::notify {
namespace {

NotificationSetting supportedWhen(bool capability) {
  return capability ? NotificationSetting::enabled : NotificationSetting::notSupported;
}

}  // namespace

NotificationSettings ServerFacts::settings() const {
  if (!sessionBus) return {.authorizationStatus = AuthorizationStatus::denied};
  if (!serverRunning) {
    // A server the bus can start may still come up, hence undecided rather than denied.
    return {.authorizationStatus = activatable ? AuthorizationStatus::notDetermined : AuthorizationStatus::denied};
  }
  return {
      .authorizationStatus = AuthorizationStatus::authorized,
      .alertSetting = doNotDisturb ? NotificationSetting::disabled : NotificationSetting::enabled,
      .alertStyle = doNotDisturb ? AlertStyle::none : AlertStyle::banner,
      .soundSetting = supportedWhen(soundCapability),
      .notificationCenterSetting = supportedWhen(persistenceCapability),
      .lockScreenSetting = NotificationSetting::notSupported,
  };
}

}  // namespace sparefold::notify
