#pragma once

#include <expected>
#include <filesystem>
#include <string>
#include <utility>

#include "sparefold/platform/FileDescriptor.h"

namespace sparefold::host {

// The advisory lock every writer of the documents holds from reading the ledger to publishing its
// change, so that two processes changing the ledger at once never lose one another's change. It is an
// exclusive flock(2) on a lock file beside the documents, released when the lock is destroyed (or the
// process ends, however it ends).
class FolderLock {
 public:
  static constexpr std::string_view fileName = "state.lock";

  // Waits for the lock on `folder`'s lock file, creating the file when it is missing.
  static std::expected<FolderLock, std::string> acquire(const std::filesystem::path& folder);

 private:
  explicit FolderLock(platform::FileDescriptor descriptor) : descriptor_(std::move(descriptor)) {}

  platform::FileDescriptor descriptor_;
};

}  // namespace sparefold::host
