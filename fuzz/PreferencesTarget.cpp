// The preferences suite file, from any bytes: every preference the widgets read takes its stored
// value or its default, whatever type the file gives it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "sparefold/widgets/state/LockPreferenceStorage.h"
#include "sparefold/widgets/state/PreferencesSuite.h"
#include "sparefold/widgets/state/ShowCountdownPreferenceStorage.h"
#include "sparefold/widgets/state/TextSizePreference.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::optional<sparefold::PreferencesSuite> suite =
      sparefold::PreferencesSuite::parse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!suite) return 0;
  (void)sparefold::loadTextSizePreference(*suite);
  (void)sparefold::ShowCountdownPreferenceStorage::load(*suite);
  (void)sparefold::LockPreferenceStorage::load(*suite);
  return 0;
}
