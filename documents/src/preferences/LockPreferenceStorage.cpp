/*
 * Loads and stores the three lock settings, each under its own key. Loading takes the suite as an
 * argument, while storing uses the object's own.
 */
#include "sparefold/documents/preferences/LockPreferenceStorage.h"

#include "sparefold/documents/preferences/PreferenceKeys.h"

namespace sparefold::documents {

// With no value the amounts are hidden, whereas the other two settings default to false in load.
bool LockPreferenceStorage::loadHideWidgetAmounts(const PreferencesSuite& suite) {
  return suite.boolean(PreferenceKeys::hideWidgetAmounts).value_or(true);
}

LockPreferences LockPreferenceStorage::load(const PreferencesSuite& suite) {
  return LockPreferences{.lockEnabled = suite.boolean(PreferenceKeys::lockEnabled).value_or(false),
                         .isLocked = suite.boolean(PreferenceKeys::isLocked).value_or(false),
                         .hideWidgetAmounts = loadHideWidgetAmounts(suite)};
}

// Writes the settings one at a time, in three separate calls.
void LockPreferenceStorage::store(const LockPreferences& preferences) {
  suite_.set(PreferenceKeys::lockEnabled, preferences.lockEnabled);
  suite_.set(PreferenceKeys::isLocked, preferences.isLocked);
  suite_.set(PreferenceKeys::hideWidgetAmounts, preferences.hideWidgetAmounts);
}

}  // namespace sparefold::documents
