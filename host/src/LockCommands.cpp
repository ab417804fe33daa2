#include <iostream>

#include "CommandSupport.h"
#include "sparefold/documents/LockFile.h"
#include "sparefold/documents/preferences/PreferenceKeys.h"
#include "sparefold/host/AppLock.h"
#include "sparefold/host/CommandRegistry.h"
#include "sparefold/host/FolderLock.h"
#include "sparefold/host/LedgerChange.h"
#include "sparefold/host/PasscodeHash.h"
#include "sparefold/host/PreferencesFile.h"

namespace sparefold::host {
namespace {

// Runs `change` on the lock under the folder's lock, with the lock turned on or not as `mustBeOn` asks.
template <class Change>
std::expected<void, CommandError> withLock(HostSession& session, bool mustBeOn, Change change) {
  if (auto folder = LedgerChange::requireFolder(session); !folder) return folder;
  auto held = FolderLock::acquire(session.store.folder());
  if (!held) return std::unexpected(CommandError::input(FolderLock::fileName, held.error()));
  auto lock = AppLock::read(session.store);
  if (!lock) return std::unexpected(lock.error());
  bool on = lock->status().locks();
  if (on != mustBeOn) {
    return std::unexpected(CommandError::input("lock", on ? "is on already (\"sparefold lock off\" first)" : "is off"));
  }
  return change(*lock);
}

std::expected<void, CommandError> publish(const HostSession& session, const documents::LockFile& lock, bool isLocked) {
  if (auto written = session.store.write(documents::LockFile::fileName, lock.encode()); !written) return written;
  const PreferencesFile::Entry keys[] = {{documents::PreferenceKeys::lockEnabled, lock.lockEnabled},
                                         {documents::PreferenceKeys::isLocked, isLocked}};
  return PreferencesFile::update(session.preferencesFile, keys, false);
}

// Turning the lock on or off changes what the scheduled notifications may say (the recap's amount).
void followSchedules(const HostSession& session) {
  auto document = session.store.read();
  if (!document) {
    std::cerr << "sparefold: the notifications were not rescheduled: " << document.error().message << '\n';
    return;
  }
  LedgerChange::followSchedules(session, document->state);
}

std::expected<void, CommandError> turnOn(HostSession& session, const Arguments&) {
  return withLock(session, false, [&](const documents::LockFile&) -> std::expected<void, CommandError> {
    auto passcode = AppLock::askPasscode(session, "New passcode: ");
    if (!passcode) return std::unexpected(passcode.error());
    if (auto accepted = AppLock::acceptsNew(*passcode); !accepted) return accepted;
    auto again = AppLock::askPasscode(session, "The same passcode again: ");
    if (!again) return std::unexpected(again.error());
    if (*again != *passcode) return std::unexpected(CommandError::input("passcode", "the two entries differ"));
    auto hash = PasscodeHash::make(*passcode);
    if (!hash) return std::unexpected(CommandError::input("passcode", hash.error()));
    if (auto published = publish(session, {.lockEnabled = true, .hashBase64 = *hash}, false); !published)
      return published;
    followSchedules(session);
    session.out << "The lock is on; \"sparefold lock now\" locks the application\n";
    return {};
  });
}

std::expected<void, CommandError> turnOff(HostSession& session, const Arguments&) {
  return withLock(session, true, [&](const documents::LockFile& lock) -> std::expected<void, CommandError> {
    if (auto checked = AppLock::checkPasscode(session, lock); !checked) return checked;
    if (auto published = publish(session, {.lockEnabled = false}, false); !published) return published;
    followSchedules(session);
    session.out << "The lock is off\n";
    return {};
  });
}

std::expected<void, CommandError> lockNow(HostSession& session, const Arguments&) {
  return withLock(session, true, [&](const documents::LockFile& lock) -> std::expected<void, CommandError> {
    if (auto published = publish(session, lock, true); !published) return published;
    session.out << "Locked\n";
    return {};
  });
}

std::expected<void, CommandError> unlock(HostSession& session, const Arguments&) {
  return withLock(session, true, [&](const documents::LockFile& lock) -> std::expected<void, CommandError> {
    if (auto checked = AppLock::checkPasscode(session, lock); !checked) return checked;
    if (auto published = publish(session, lock, false); !published) return published;
    session.out << "Unlocked\n";
    return {};
  });
}

}  // namespace

void addLockCommands(CommandRegistry& registry) {
  constexpr std::string_view passcodeNote =
      "The passcode is read from the terminal without echo, or as one line of the standard input when\n"
      "that is not a terminal. Only its Argon2id hash (libsodium) is stored, in \"lock.json\".";
  constexpr std::string_view turnOnNote =
      "The passcode has at least 4 characters and is asked twice. While the lock is on, every command\n"
      "but \"lock\" asks for it first (without it nothing is shown or changed), and the weekly recap\n"
      "notification carries no amount. The passcode is read from the terminal without echo, or as one\n"
      "line of the standard input when that is not a terminal. Only its Argon2id hash (libsodium) is\n"
      "stored, in \"lock.json\".";
  registry.add({.name = "lock on",
                .synopsis = "",
                .summary = "turn the app lock on with a new passcode",
                .details = turnOnNote,
                .asksPasscodeWhileLocked = false,
                .run = turnOn});
  registry.add({.name = "lock off",
                .synopsis = "",
                .summary = "turn the app lock off (asks for the passcode)",
                .details = passcodeNote,
                .asksPasscodeWhileLocked = false,
                .run = turnOff});
  registry.add({.name = "lock now",
                .synopsis = "",
                .summary = "lock: widgets hide amounts while locked",
                .details = "Widgets hide amounts while the application is locked, unless the preference\n"
                           "\"com.sparefold.hideWidgetAmounts\" is false.",
                .asksPasscodeWhileLocked = false,
                .run = lockNow});
  registry.add({.name = "lock unlock",
                .synopsis = "",
                .summary = "unlock (asks for the passcode)",
                .details = passcodeNote,
                .asksPasscodeWhileLocked = false,
                .run = unlock});
}

}  // namespace sparefold::host
