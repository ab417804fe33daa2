/*
 * Turns the app lock on or off, changes its passcode, and locks or unlocks the app. Each change
 * runs through withLock, which holds the folder's lock, reads the lock file and refuses when the
 * lock is not in the state the change needs. The change then checks the passcodes it was given and
 * publishes the result, the lock file first and the preferences after it. Turning the lock on or
 * off ends by rescheduling notifications; the other changes leave the lock on and skip that step.
 */
#include "sparefold/host/AppLockChange.h"

#include <iostream>

#include "sparefold/documents/LockFile.h"
#include "sparefold/documents/preferences/PreferenceKeys.h"
#include "sparefold/host/AppLock.h"
#include "sparefold/host/FolderLock.h"
#include "sparefold/host/LedgerChange.h"
#include "sparefold/host/PasscodeHash.h"
#include "sparefold/host/PreferencesFile.h"
#include "sparefold/translation/Text.h"

namespace sparefold::host {
namespace {

using translation::tr;

// Runs `change` on the lock under the folder's lock, with the lock turned on or not as `mustBeOn` asks.
template <class Change>
std::expected<void, CommandError> withLock(const HostSession& session, bool mustBeOn, Change change) {
  if (auto folder = LedgerChange::requireFolder(session); !folder) return folder;
  // Held until this function returns, so the change below does its reading and writing under it.
  auto held = FolderLock::acquire(session.store.folder());
  if (!held) return std::unexpected(CommandError::input(FolderLock::fileName, held.error()));
  // Read only once the folder's lock is held, so that another process taking the same lock cannot
  // replace the file between this check and the change.
  auto lock = AppLock::read(session.store);
  if (!lock) return std::unexpected(lock.error());
  bool on = lock->status().locks();
  // Turning on passes false and is refused when the lock is on; the other changes pass true and
  // are refused when it is off.
  if (on != mustBeOn) {
    return std::unexpected(
        CommandError::input("lock", on ? tr(AppLockChange::onAlready) : tr(AppLockChange::offAlready)));
  }
  return change(*lock);
}

// Callers return this error before they publish, so a wrong passcode leaves both files as they
// were.
std::expected<void, CommandError> checked(const documents::LockFile& lock, std::string_view passcode) {
  if (!AppLock::opens(lock, passcode))
    return std::unexpected(CommandError::input("passcode", tr(AppLockChange::notThePasscode)));
  return {};
}

// The hash of a new passcode typed twice alike.
std::expected<std::string, CommandError> newHash(std::string_view passcode, std::string_view again) {
  // Length is tested before equality, so a short passcode is reported as short even if the two
  // entries differ. The hash is made only after both tests pass.
  if (auto accepted = AppLock::acceptsNew(passcode); !accepted) return std::unexpected(accepted.error());
  if (again != passcode) return std::unexpected(CommandError::input("passcode", tr(AppLockChange::differentEntries)));
  auto hash = PasscodeHash::make(passcode);
  if (!hash) return std::unexpected(CommandError::input("passcode", hash.error()));
  return *hash;
}

// The hash goes to the lock file alone; the preferences get just the two flags. If the lock file
// cannot be written, the preferences are not touched.
std::expected<void, CommandError> publish(const HostSession& session, const documents::LockFile& lock, bool isLocked) {
  if (auto written = session.store.write(documents::LockFile::fileName, lock.encode()); !written) return written;
  const PreferencesFile::Entry keys[] = {{documents::PreferenceKeys::lockEnabled, lock.lockEnabled},
                                         {documents::PreferenceKeys::isLocked, isLocked}};
  return PreferencesFile::update(session.preferencesFile, keys, false);
}

// Turning the lock on or off changes what the scheduled notifications may say (the recap's amount).
void followSchedules(const HostSession& session) {
  // The lock has been published by the time this runs, so a ledger that cannot be read gives a
  // warning and not a failed change.
  auto document = session.store.read();
  if (!document) {
    // TRANSLATORS: a warning; {} says why.
    std::cerr << "sparefold: "
              << translation::trf("the notifications were not rescheduled: {}", {document.error().message}) << '\n';
    return;
  }
  LedgerChange::followSchedules(session, document->state);
}

}  // namespace

std::expected<bool, CommandError> AppLockChange::isOn(const HostSession& session) {
  auto lock = AppLock::read(session.store);
  if (!lock) return std::unexpected(lock.error());
  return lock->status().locks();
}

std::expected<void, CommandError> AppLockChange::turnOn(const HostSession& session, std::string_view passcode,
                                                        std::string_view again, bool lockedNow) {
  return withLock(session, false, [&](const documents::LockFile&) -> std::expected<void, CommandError> {
    auto hash = newHash(passcode, again);
    if (!hash) return std::unexpected(hash.error());
    // lockedNow reaches only the preferences: the lock can be turned on while the app stays open.
    if (auto published = publish(session, {.lockEnabled = true, .hashBase64 = *hash}, lockedNow); !published)
      return published;
    // Comes after publishing, since what the notifications may say depends on the new state of the
    // lock.
    followSchedules(session);
    return {};
  });
}

std::expected<void, CommandError> AppLockChange::turnOff(const HostSession& session, std::string_view passcode) {
  return withLock(session, true, [&](const documents::LockFile& lock) -> std::expected<void, CommandError> {
    if (auto opened = checked(lock, passcode); !opened) return opened;
    // The old hash is not carried over; turning the lock on again makes one from a new passcode.
    if (auto published = publish(session, {.lockEnabled = false}, false); !published) return published;
    followSchedules(session);
    return {};
  });
}

std::expected<void, CommandError> AppLockChange::changePasscode(const HostSession& session, std::string_view current,
                                                                std::string_view passcode, std::string_view again) {
  return withLock(session, true, [&](const documents::LockFile& lock) -> std::expected<void, CommandError> {
    // The current passcode is checked before the new one is looked at, so its error comes first.
    if (auto opened = checked(lock, current); !opened) return opened;
    auto hash = newHash(passcode, again);
    if (!hash) return std::unexpected(hash.error());
    // The app is marked locked after the change, whatever it was before.
    return publish(session, {.lockEnabled = true, .hashBase64 = *hash}, true);
  });
}

std::expected<void, CommandError> AppLockChange::lockNow(const HostSession& session) {
  // No passcode is needed to lock. The lock is written back as it was read, and only the isLocked
  // preference is set.
  return withLock(session, true, [&](const documents::LockFile& lock) { return publish(session, lock, true); });
}

std::expected<void, CommandError> AppLockChange::unlock(const HostSession& session, std::string_view passcode) {
  return withLock(session, true, [&](const documents::LockFile& lock) -> std::expected<void, CommandError> {
    if (auto opened = checked(lock, passcode); !opened) return opened;
    // The lock stays enabled with the same hash; only the isLocked preference is cleared.
    return publish(session, lock, false);
  });
}

}  // namespace sparefold::host
