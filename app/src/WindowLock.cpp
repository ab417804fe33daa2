/*
 * Decides whether a window shows the ledger by comparing the lock, read afresh on each call, with
 * the one remembered from the last unlock.
 */
#include "sparefold/app/WindowLock.h"

#include <expected>

#include "sparefold/host/AppLock.h"

namespace sparefold::app {
namespace {

using LockRead = std::expected<documents::LockFile, host::CommandError>;

WindowLock::Shows showsFor(const LockRead& lock, const std::optional<documents::LockFile>& unlockedWith) {
  if (!lock) return WindowLock::Shows::unreadableLock;
  // The whole lock is compared, so an unlock counts only for the very lock it opened.
  if (!lock->status().locks() || *lock == unlockedWith) return WindowLock::Shows::ledger;
  return WindowLock::Shows::passcodeAsked;
}

}  // namespace

WindowLock::Shows WindowLock::shows(const host::LedgerStore& store,
                                    const std::optional<documents::LockFile>& unlockedWith) {
  return showsFor(host::AppLock::read(store), unlockedWith);
}

WindowLock::Shows WindowLock::follow() {
  const LockRead lock = host::AppLock::read(store_);
  const Shows now = showsFor(lock, unlockedWith_);
  // The answer is worked out before this reset. A lock that differs or cannot be read forgets the
  // unlock, so the earlier lock asks again if it comes back.
  if (!lock || *lock != unlockedWith_) unlockedWith_.reset();
  return now;
}

std::optional<documents::LockFile> WindowLock::asking() const {
  const LockRead lock = host::AppLock::read(store_);
  if (showsFor(lock, unlockedWith_) != Shows::passcodeAsked) return std::nullopt;
  return *lock;
}

void WindowLock::opened(const documents::LockFile& lock) {
  unlockedWith_ = lock;
  delay_.opened();
}

}  // namespace sparefold::app
