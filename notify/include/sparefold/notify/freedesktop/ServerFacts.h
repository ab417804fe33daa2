#pragma once

#include "sparefold/notify/NotificationSettings.h"

namespace sparefold::notify {

// What can be observed about the session's notification service. There is no permission to ask
// a freedesktop server for, so the settings are read off these facts.
struct ServerFacts {
  bool sessionBus = false;
  bool serverRunning = false;  // some process owns org.freedesktop.Notifications
  bool activatable = false;    // the bus can start a server on demand
  bool doNotDisturb = false;   // dunst's "paused", KDE's "Inhibited"
  bool soundCapability = false;
  bool persistenceCapability = false;  // the server keeps notifications in a list of its own

  // Without a bus nothing can be shown: denied. Without a server: not determined when one can
  // be started (asking for permission starts it), else denied. With a server: authorized, with
  // alerts as banners except while do-not-disturb holds them back.
  NotificationSettings settings() const;
};

}  // namespace sparefold::notify
