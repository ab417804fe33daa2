#pragma once

#include <unistd.h>

#include <tuple>
#include <utility>

namespace sparefold::platform {

// An open file descriptor, closed exactly once when its owner goes, whatever path the code takes.
// Where a write must be known to have reached the file, `close()` ends it early and reports what
// the kernel said (a deferred write error shows only there).
class FileDescriptor {
 public:
  FileDescriptor() = default;
  explicit FileDescriptor(int descriptor) : descriptor_(descriptor) {}
  FileDescriptor(FileDescriptor&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}
  FileDescriptor& operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
      std::ignore = close();
      descriptor_ = std::exchange(other.descriptor_, -1);
    }
    return *this;
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() { std::ignore = close(); }

  [[nodiscard]] int get() const { return descriptor_; }
  [[nodiscard]] bool isOpen() const { return descriptor_ >= 0; }

  // True when there was nothing to close or the descriptor closed cleanly; errno tells otherwise.
  [[nodiscard]] bool close() { return descriptor_ < 0 || ::close(std::exchange(descriptor_, -1)) == 0; }

 private:
  int descriptor_ = -1;
};

}  // namespace sparefold::platform
