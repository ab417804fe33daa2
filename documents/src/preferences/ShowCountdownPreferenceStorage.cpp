/*
 * Loads and stores the countdown flag in a PreferencesSuite; a missing or non-boolean value loads
 * as true, matching the entry in PreferencesSuite::defaults.
 */
#include "sparefold/documents/preferences/ShowCountdownPreferenceStorage.h"

#include "sparefold/documents/preferences/PreferenceKeys.h"

namespace sparefold::documents {

bool ShowCountdownPreferenceStorage::load(const PreferencesSuite& suite) {
  return suite.boolean(PreferenceKeys::showCountdownPreference).value_or(true);
}

void ShowCountdownPreferenceStorage::store(const bool& showCountdown) {
  suite_.set(PreferenceKeys::showCountdownPreference, showCountdown);
}

}  // namespace sparefold::documents
