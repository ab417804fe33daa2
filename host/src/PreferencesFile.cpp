/*
 * Merges new entries into a preferences file. It reads the stored text, has PreferencesSuite
 * compute the new text in memory, and replaces the file only once that has worked, so unreadable
 * or rejected content leaves the file as it was.
 */
#include "sparefold/host/PreferencesFile.h"

#include <string>
#include <system_error>

#include "sparefold/host/AtomicFile.h"
#include "sparefold/platform/RegularFile.h"
#include "sparefold/translation/Text.h"

namespace sparefold::host {

std::expected<void, CommandError> PreferencesFile::update(const std::filesystem::path& file,
                                                          std::span<const Entry> entries, bool keepStored) {
  std::string field = file.filename().string();
  std::error_code error;
  // A file that does not exist yet is treated as an empty JSON object.
  std::string stored = "{}";
  if (std::filesystem::exists(file, error)) {
    std::optional<std::string> bytes = platform::readRegularFile(file);
    if (!bytes)
      return std::unexpected(CommandError::input(field, translation::tr("cannot be read; nothing was written")));
    stored = std::move(*bytes);
  }
  auto bytes = documents::PreferencesSuite::rewritten(stored, entries, keepStored);
  if (!bytes) return std::unexpected(CommandError::input(field, bytes.error() + "; nothing was written"));
  // The result is not checked here; success depends on the write below.
  std::filesystem::create_directories(file.parent_path(), error);
  if (auto replaced = AtomicFile::write(file, *bytes); !replaced) {
    return std::unexpected(CommandError::input(field, replaced.error()));
  }
  return {};
}

}  // namespace sparefold::host
