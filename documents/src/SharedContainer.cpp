/*
 * Builds the paths of the data folder and the preference files, and opens the preferences suite
 * from them. Overrides can replace the data folder and the suite's own file.
 */
#include "sparefold/documents/SharedContainer.h"

#include <string>

#include "sparefold/platform/HomeFolder.h"

namespace sparefold::documents {
namespace {

std::filesystem::path preferencesFolder() { return platform::configDirectory() / "sparefold"; }

}  // namespace

std::filesystem::path SharedContainer::desktopAppDirectory() {
  // The empty last part leaves a separator at the end of the path, as in
  // ".local/share/Sparefold/".
  return platform::realHomeDirectory() / ".local" / "share" / "Sparefold" / "";
}

std::filesystem::path SharedContainer::desktopAppDirectory(const Overrides& overrides) {
  return overrides.dataDirectory.value_or(desktopAppDirectory());
}

std::filesystem::path SharedContainer::suiteFile() { return preferencesFolder() / (std::string(suiteName) + ".json"); }

std::filesystem::path SharedContainer::standardPreferencesFile(std::string_view programName) {
  return preferencesFolder() / (std::string(programName) + ".json");
}

// An override replaces only the suite's file; the second file still follows the program name.
PreferencesSuite SharedContainer::openSuite(std::string_view programName, const Overrides& overrides) {
  return PreferencesSuite::open(overrides.preferencesFile.value_or(suiteFile()), standardPreferencesFile(programName));
}

}  // namespace sparefold::documents
