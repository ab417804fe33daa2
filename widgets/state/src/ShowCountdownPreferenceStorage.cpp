/*
 * Keeps one boolean preference in a suite; it reads as true when the key is missing or holds
 * something other than a boolean.
 */
#include "sparefold/widgets/state/ShowCountdownPreferenceStorage.h"

#include "sparefold/widgets/state/PreferenceKeys.h"

namespace sparefold {

bool ShowCountdownPreferenceStorage::load(const PreferencesSuite& suite) {
  return suite.boolean(PreferenceKeys::showCountdownPreference).value_or(true);
}

void ShowCountdownPreferenceStorage::store(const bool& showCountdown) {
  suite_.set(PreferenceKeys::showCountdownPreference, showCountdown);
}

}  // namespace sparefold
