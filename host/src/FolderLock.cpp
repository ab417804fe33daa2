#include "sparefold/host/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace sparefold::host {

std::expected<FolderLock, std::string> FolderLock::acquire(const std::filesystem::path& folder) {
  std::filesystem::path lockFile = folder / fileName;
  int descriptor = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (descriptor < 0) return std::unexpected("cannot open " + lockFile.string() + ": " + std::strerror(errno));
  int status = 0;
  do {
    status = ::flock(descriptor, LOCK_EX);
  } while (status != 0 && errno == EINTR);
  if (status != 0) {
    std::string reason = "cannot lock " + lockFile.string() + ": " + std::strerror(errno);
    ::close(descriptor);
    return std::unexpected(reason);
  }
  return FolderLock(descriptor);
}

FolderLock::FolderLock(FolderLock&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}

FolderLock::~FolderLock() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

}  // namespace sparefold::host
