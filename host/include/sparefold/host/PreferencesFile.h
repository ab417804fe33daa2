#pragma once

#include <expected>
#include <filesystem>
#include <span>

#include "sparefold/documents/preferences/PreferencesSuite.h"
#include "sparefold/host/CommandError.h"

namespace sparefold::host {

// Writes keys into the preferences suite file, keeping every other key the file holds as it is.
struct PreferencesFile {
  using Entry = documents::PreferencesSuite::Entry;

  // Sets each entry (or, with `keepStored`, only those the file does not hold yet). A missing file is
  // created with its folder; a file that is not a JSON object is refused rather than replaced.
  static std::expected<void, CommandError> update(const std::filesystem::path& file, std::span<const Entry> entries,
                                                  bool keepStored);
};

}  // namespace sparefold::host
