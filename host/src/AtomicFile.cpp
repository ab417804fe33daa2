#include "sparefold/host/AtomicFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>
#include <vector>

#include "sparefold/platform/FileDescriptor.h"
#include "sparefold/translation/Text.h"

namespace sparefold::host {
namespace {

// `sentence`, marked translatable, with the file's path for {0} and the system's reason for {1}.
std::string failure(const std::filesystem::path& path, const char* sentence) {
  const std::string reason = std::strerror(errno);
  return translation::trf(sentence, {path.string(), reason});
}

bool writeAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
    // A signal arrived before anything was written, so the same bytes are tried again. A short
    // write drops only what was taken: 4 of 10 bytes written leave 6 for the next round.
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

std::expected<void, std::string> syncFolder(const std::filesystem::path& folder) {
  platform::FileDescriptor descriptor(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // TRANSLATORS: {0} is a file's or a folder's path, {1} the system's reason.
  if (!descriptor.isOpen())
    return std::unexpected(failure(folder, translation::translatable("cannot open the folder {0}: {1}")));
  // TRANSLATORS: {0} is a file's or a folder's path, {1} the system's reason.
  if (::fsync(descriptor.get()) != 0)
    return std::unexpected(failure(folder, translation::translatable("cannot flush the folder {0}: {1}")));
  return {};
}

std::filesystem::path folderOf(const std::filesystem::path& path) {
  return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

// ".NAME.XXXXXX", where NAME names a document (it holds ".json") and XXXXXX is mkostemp's suffix.
bool isTemporaryName(std::string_view name) {
  constexpr std::size_t suffix = 6;
  if (name.size() < suffix + 3 || name.front() != '.' || name[name.size() - suffix - 1] != '.') return false;
  std::string_view document = name.substr(1, name.size() - suffix - 2);
  return document.find(".json") != std::string_view::npos &&
         std::ranges::all_of(name.substr(name.size() - suffix), [](char c) { return std::isalnum(c) != 0; });
}

// A temporary file nobody writes any more: old enough, and not locked by a writer still running.
bool isStale(const std::filesystem::path& path, std::chrono::seconds minimumAge) {
  platform::FileDescriptor descriptor(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat status {};
  if (!descriptor.isOpen() || ::fstat(descriptor.get(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
  if (std::time(nullptr) - status.st_mtime < minimumAge.count()) return false;
  return ::flock(descriptor.get(), LOCK_EX | LOCK_NB) == 0;
}

}  // namespace

std::filesystem::path AtomicFile::target(const std::filesystem::path& path) {
  constexpr int mostLinks = 40;  // as many as the system follows in one path
  std::filesystem::path file = path;
  std::error_code error;
  for (int followed = 0; followed < mostLinks && std::filesystem::is_symlink(file, error); ++followed) {
    std::filesystem::path leadsTo = std::filesystem::read_symlink(file, error);
    if (error) break;
    file = leadsTo.is_absolute() ? leadsTo : folderOf(file) / leadsTo;
  }
  return file;
}

std::expected<void, std::string> AtomicFile::remove(const std::filesystem::path& path) {
  // TRANSLATORS: {0} is a file's or a folder's path, {1} the system's reason.
  if (::unlink(path.c_str()) != 0 && errno != ENOENT)
    return std::unexpected(failure(path, translation::translatable("cannot remove {0}: {1}")));
  return syncFolder(folderOf(path));
}

std::expected<void, std::string> AtomicFile::rename(const std::filesystem::path& from,
                                                    const std::filesystem::path& to) {
  if (beforeRename != nullptr) beforeRename(to);
  // TRANSLATORS: {0} is a file's or a folder's path, {1} the system's reason.
  if (::rename(from.c_str(), to.c_str()) != 0)
    return std::unexpected(failure(to, translation::translatable("cannot replace {0}: {1}")));
  return syncFolder(folderOf(to));
}

void AtomicFile::removeStaleTemporaries(const std::filesystem::path& folder, std::chrono::seconds minimumAge) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (isTemporaryName(entry.path().filename().string()) && isStale(entry.path(), minimumAge)) {
      ::unlink(entry.path().c_str());
    }
  }
}

std::expected<void, std::string> AtomicFile::write(const std::filesystem::path& link, std::string_view bytes) {
  const std::filesystem::path path = target(link);
  std::filesystem::path folder = folderOf(path);
  std::string pattern = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
  std::vector<char> temporaryName(pattern.begin(), pattern.end());
  temporaryName.push_back('\0');
  platform::FileDescriptor descriptor(::mkostemp(temporaryName.data(), O_CLOEXEC));
  // TRANSLATORS: {0} is a file's or a folder's path, {1} the system's reason.
  if (!descriptor.isOpen())
    return std::unexpected(failure(path, translation::translatable("cannot create a temporary file for {0}: {1}")));
  std::filesystem::path temporary(temporaryName.data());
  ::flock(descriptor.get(), LOCK_EX | LOCK_NB);  // a fresh file: nobody else can hold it yet
  bool flushed = writeAll(descriptor.get(), bytes) && ::fsync(descriptor.get()) == 0;
  flushed = descriptor.close() && flushed;
  if (!flushed) {
    // TRANSLATORS: {0} is a file's or a folder's path, {1} the system's reason.
    std::string reason = failure(path, translation::translatable("cannot write {0}: {1}"));
    ::unlink(temporary.c_str());
    return std::unexpected(reason);
  }
  if (beforeRename != nullptr) beforeRename(link);
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    // TRANSLATORS: {0} is a file's or a folder's path, {1} the system's reason.
    std::string reason = failure(path, translation::translatable("cannot replace {0}: {1}"));
    ::unlink(temporary.c_str());
    return std::unexpected(reason);
  }
  return syncFolder(folder);
}

}  // namespace sparefold::host
