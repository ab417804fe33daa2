#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sparefold::documents {

// "lock.json": whether the app lock is on, and the passcode's hash while it is. Voice answers read only
// whether the lock is on (`readStatus`); the hash is for sparefold alone.
struct LockFile {
  static constexpr std::string_view fileName = "lock.json";

  // What the companions may know of the lock: whether it is turned on and whether a passcode hash is
  // stored, never the hash, so it cannot be decoded, compared, shown or logged on their side.
  struct Status {
    bool lockEnabled = false;
    bool holdsHash = false;

    // The lock is on only when it is enabled and a passcode is set (an empty hash counts).
    [[nodiscard]] bool locks() const { return lockEnabled && holdsHash; }

    friend bool operator==(const Status&, const Status&) = default;
  };

  bool lockEnabled = false;
  std::optional<std::string> hashBase64 = std::nullopt;

  // The lock file's content, or nothing when `bytes` are not a JSON object with those keys of those
  // types (a missing key or a null reads as absent).
  [[nodiscard]] static std::optional<LockFile> parse(std::string_view bytes);
  // The same reading as `parse`, keeping only the status: the hash's text is not even copied.
  [[nodiscard]] static std::optional<Status> readStatus(std::string_view bytes);
  [[nodiscard]] std::string encode() const;

  [[nodiscard]] Status status() const { return {.lockEnabled = lockEnabled, .holdsHash = hashBase64.has_value()}; }

  friend bool operator==(const LockFile&, const LockFile&) = default;
};

}  // namespace sparefold::documents
