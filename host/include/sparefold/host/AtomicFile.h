#pragma once

#include <chrono>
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
  // Called with the file's path once its new content is on the disk, just before the rename that would
  // publish it (by `write` or `rename`). The shipped program sets none; the crash tests' build of `sparefold` sets one
  // that kills the process there, to prove that a killed write harms nothing.
  using CrashPoint = void (*)(const std::filesystem::path& path);
  static inline CrashPoint beforeRename = nullptr;

  // The file a write of `path` replaces: `path` itself, or, when it is a symbolic link, the file the
  // link leads to (a ledger kept in a synced folder through a link stays there, the link in place).
  static std::filesystem::path target(const std::filesystem::path& path);

  // Writes to `target(path)`, in its folder. The error is a sentence naming the file and the system's
  // reason. The temporary file is locked
  // (flock) while it is written, so that it is never taken for one a killed writer left behind.
  static std::expected<void, std::string> write(const std::filesystem::path& path, std::string_view bytes);
  // Removes `path` (a missing file is no error) or renames `from` over `to`, then flushes the folder.
  static std::expected<void, std::string> remove(const std::filesystem::path& path);
  static std::expected<void, std::string> rename(const std::filesystem::path& from, const std::filesystem::path& to);

  // Removes the temporary files of documents (".NAME.json….XXXXXX") that writers killed before their
  // rename left in `folder`: those older than `minimumAge` that no running writer holds locked.
  static void removeStaleTemporaries(const std::filesystem::path& folder, std::chrono::seconds minimumAge);
};

}  // namespace sparefold::host
