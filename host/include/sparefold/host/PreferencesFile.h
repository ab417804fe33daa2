#pragma once

#include <expected>
#include <filesystem>
#include <string_view>
#include <utility>
#include <vector>

#include "sparefold/documents/preferences/PreferencesSuite.h"
#include "sparefold/host/CommandError.h"

namespace sparefold::host {

// Writes keys into the preferences suite file, keeping every other key the file holds as it is.
struct PreferencesFile {
  using Entry = std::pair<std::string_view, documents::PreferencesSuite::Value>;

  // What a new suite holds: the display and lock keys with the values the widgets take when they are
  // missing.
  static std::vector<Entry> defaults();

  // Sets each entry (or, with `keepStored`, only those the file does not hold yet). A missing file is
  // created with its folder; a file that is not a JSON object is refused rather than replaced.
  static std::expected<void, CommandError> update(const std::filesystem::path& file, const std::vector<Entry>& entries,
                                                  bool keepStored);
};

}  // namespace sparefold::host
