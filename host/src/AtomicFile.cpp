#include "sparefold/host/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "sparefold/platform/FileDescriptor.h"

namespace sparefold::host {
namespace {

std::string failure(const std::filesystem::path& path, std::string_view step) {
  return std::string(step) + " " + path.string() + ": " + std::strerror(errno);
}

bool writeAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

std::expected<void, std::string> syncFolder(const std::filesystem::path& folder) {
  platform::FileDescriptor descriptor(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!descriptor.isOpen()) return std::unexpected(failure(folder, "cannot open the folder"));
  if (::fsync(descriptor.get()) != 0) return std::unexpected(failure(folder, "cannot flush the folder"));
  return {};
}

}  // namespace

std::expected<void, std::string> AtomicFile::write(const std::filesystem::path& path, std::string_view bytes) {
  std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  std::string pattern = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
  std::vector<char> temporaryName(pattern.begin(), pattern.end());
  temporaryName.push_back('\0');
  platform::FileDescriptor descriptor(::mkostemp(temporaryName.data(), O_CLOEXEC));
  if (!descriptor.isOpen()) return std::unexpected(failure(path, "cannot create a temporary file for"));
  std::filesystem::path temporary(temporaryName.data());
  bool flushed = writeAll(descriptor.get(), bytes) && ::fsync(descriptor.get()) == 0;
  flushed = descriptor.close() && flushed;
  if (!flushed) {
    std::string reason = failure(path, "cannot write");
    ::unlink(temporary.c_str());
    return std::unexpected(reason);
  }
  if (beforeRename != nullptr) beforeRename(path);
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    std::string reason = failure(path, "cannot replace");
    ::unlink(temporary.c_str());
    return std::unexpected(reason);
  }
  return syncFolder(folder);
}

}  // namespace sparefold::host
