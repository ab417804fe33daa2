#pragma once

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

namespace sparefold::host {

// Replaces a file so that a reader, or a crash at any moment, sees either the old content whole or
// the new content whole: the bytes go to a temporary file in the same folder, are flushed to the disk,
// and the temporary file is renamed over the old one; then the folder itself is flushed, so the
// rename survives a power cut.
struct AtomicFile {
  // Set to a file name in tests that prove a killed write harms nothing: the writing process is killed
  // after the new content is on the disk and before the rename that would publish it.
  static constexpr std::string_view killBeforeRenameVariable = "SPAREFOLD_TEST_KILL_BEFORE_RENAME";

  // The error is a sentence naming the file and the system's reason.
  static std::expected<void, std::string> write(const std::filesystem::path& path, std::string_view bytes);
};

}  // namespace sparefold::host
