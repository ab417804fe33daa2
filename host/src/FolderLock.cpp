#include "sparefold/host/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "sparefold/translation/Text.h"

namespace sparefold::host {

std::expected<FolderLock, std::string> FolderLock::acquire(const std::filesystem::path& folder) {
  std::filesystem::path lockFile = folder / fileName;
  platform::FileDescriptor descriptor(::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
  // TRANSLATORS: {0} is the lock file's path, {1} the system's reason.
  if (!descriptor.isOpen())
    return std::unexpected(translation::trf("cannot open {0}: {1}", {lockFile.string(), std::strerror(errno)}));
  int status = 0;
  do {
    status = ::flock(descriptor.get(), LOCK_EX);
  } while (status != 0 && errno == EINTR);
  // TRANSLATORS: {0} is the lock file's path, {1} the system's reason.
  if (status != 0)
    return std::unexpected(translation::trf("cannot lock {0}: {1}", {lockFile.string(), std::strerror(errno)}));
  return FolderLock(std::move(descriptor));
}

}  // namespace sparefold::host
