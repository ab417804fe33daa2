#pragma once

namespace sparefold::documents {

// The desktop application's app lock as the widgets see it. Amounts are hidden only while the lock is
// on, the application is locked, and the user asked for widget amounts to be hidden.
struct LockPreferences {
  bool lockEnabled = false;
  bool isLocked = false;
  bool hideWidgetAmounts = true;

  friend bool operator==(const LockPreferences&, const LockPreferences&) = default;
};

}  // namespace sparefold::documents
