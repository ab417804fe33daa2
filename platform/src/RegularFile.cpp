#include "sparefold/platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "sparefold/platform/FileDescriptor.h"

namespace sparefold::platform {
namespace {

bool isRegularFile(const struct stat& status) { return S_ISREG(status.st_mode); }

// `content` lengthened to `size` bytes that are left for read() to fill: zeroing them first would
// only write the whole document once more.
void growForReading(std::string& content, std::size_t size) {
  content.resize_and_overwrite(size, [](char*, std::size_t grown) { return grown; });
}

// The rest of the file, or nothing when it holds more than `maxBytes`: a file that grew past the bound
// after it was measured shows one byte too many.
std::optional<std::string> readAtMost(int descriptor, std::size_t sizeHint, std::size_t maxBytes,
                                      std::size_t spareCapacity) {
  const std::size_t limit = maxBytes + 1;
  std::string content;
  content.reserve(std::min(sizeHint, maxBytes) + 1 + spareCapacity);
  growForReading(content, std::min(sizeHint, maxBytes) + 1);
  std::size_t filled = 0;
  for (;;) {
    if (filled == content.size()) {
      if (content.size() == limit) return std::nullopt;
      growForReading(content, std::min(content.size() * 2, limit));
    }
    ssize_t count = read(descriptor, content.data() + filled, content.size() - filled);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return std::nullopt;
    if (count == 0) break;
    filled += static_cast<std::size_t>(count);
  }
  content.resize(filled);
  content.reserve(filled + spareCapacity);
  return content;
}

}  // namespace

std::optional<std::string> readRegularFile(const std::filesystem::path& path, std::size_t maxBytes,
                                           std::size_t spareCapacity) {
  // Looked at before it is opened, so that opening never reaches a device; O_NONBLOCK keeps a FIFO put
  // in its place in the meantime from holding the open up, and fstat then refuses it.
  struct stat before {};
  if (stat(path.c_str(), &before) != 0 || !isRegularFile(before) ||
      static_cast<std::size_t>(before.st_size) > maxBytes) {
    return std::nullopt;
  }
  FileDescriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  struct stat opened {};
  if (file.get() < 0 || fstat(file.get(), &opened) != 0 || !isRegularFile(opened)) return std::nullopt;
  return readAtMost(file.get(), static_cast<std::size_t>(opened.st_size), maxBytes, spareCapacity);
}

}  // namespace sparefold::platform
