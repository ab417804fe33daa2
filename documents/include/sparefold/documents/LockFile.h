#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sparefold::documents {

// "lock.json": whether the app lock is on, and the passcode's hash while it is. Voice answers read only
// whether the lock is on; the hash is for this program alone.
struct LockFile {
  static constexpr std::string_view fileName = "lock.json";

  bool lockEnabled = false;
  std::optional<std::string> hashBase64 = std::nullopt;

  // The lock file's content, or nothing when `bytes` are not a JSON object of this form.
  static std::optional<LockFile> parse(std::string_view bytes);
  [[nodiscard]] std::string encode() const;
};

}  // namespace sparefold::documents
