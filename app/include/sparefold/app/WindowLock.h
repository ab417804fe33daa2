#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <utility>

#include "sparefold/app/UnlockDelay.h"
#include "sparefold/documents/LockFile.h"
#include "sparefold/host/LedgerStore.h"

namespace sparefold::app {

// The app lock as the window keeps it: the ledger shows while the lock is off, or once the right
// passcode was given for the lock exactly as "lock.json" holds it now. The lock turned on anew or its
// passcode changed (a new hash, with a new salt each time) asks again; a lock file that cannot be read
// shows nothing and takes no passcode, since whether it locks cannot be told.
class WindowLock {
 public:
  enum class Shows { ledger, passcodeAsked, unreadableLock };

  explicit WindowLock(std::filesystem::path folder) : store_(std::move(folder)) {}

  // What a window opened with `unlockedWith` (none: never unlocked) may show of the ledger in `store`
  // now. Writing the ledger is allowed where it shows.
  [[nodiscard]] static Shows shows(const host::LedgerStore& store,
                                   const std::optional<documents::LockFile>& unlockedWith);

  // What the window shows now; an unlocking that no longer matches the lock file is forgotten, so the
  // same lock put back later asks again.
  [[nodiscard]] Shows follow();
  // The lock a passcode given now is checked against; none when no passcode is asked.
  [[nodiscard]] std::optional<documents::LockFile> asking() const;
  // The right passcode was given for `lock` (as `host::AppLock::opens` checks it).
  void opened(const documents::LockFile& lock);
  // A wrong passcode was given: the wait before the next one is taken.
  [[nodiscard]] std::chrono::seconds refused() { return delay_.refused(); }
  // The lock the window was opened from with its passcode, while it still holds.
  [[nodiscard]] const std::optional<documents::LockFile>& unlockedWith() const { return unlockedWith_; }

 private:
  host::LedgerStore store_;
  std::optional<documents::LockFile> unlockedWith_;
  UnlockDelay delay_;
};

}  // namespace sparefold::app
