// The preferences suite file, from any bytes: every preference the widgets read takes its stored
// value or its default, whatever type the file gives it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "sparefold/documents/preferences/LockPreferenceStorage.h"
#include "sparefold/documents/preferences/PreferencesSuite.h"
#include "sparefold/documents/preferences/ShowCountdownPreferenceStorage.h"
#include "sparefold/documents/preferences/TextSizePreference.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::optional<sparefold::documents::PreferencesSuite> suite =
      sparefold::documents::PreferencesSuite::parse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!suite) return 0;
  (void)sparefold::documents::loadTextSizePreference(*suite);
  (void)sparefold::documents::ShowCountdownPreferenceStorage::load(*suite);
  (void)sparefold::documents::LockPreferenceStorage::load(*suite);
  return 0;
}
