#include <system_error>

#include "CommandSupport.h"
#include "sparefold/documents/LockFile.h"
#include "sparefold/documents/preferences/PreferenceKeys.h"
#include "sparefold/host/CommandRegistry.h"
#include "sparefold/host/FolderLock.h"
#include "sparefold/host/LedgerChange.h"
#include "sparefold/host/PasscodeHash.h"
#include "sparefold/host/PreferencesFile.h"
#include "sparefold/platform/RegularFile.h"

namespace sparefold::host {
namespace {

// The lock as "lock.json" holds it; none when there is no lock file. A lock file that cannot be read
// is refused rather than replaced: it may hold the only copy of the passcode's hash.
std::expected<documents::LockFile, CommandError> currentLock(const HostSession& session) {
  std::filesystem::path path = session.store.folder() / documents::LockFile::fileName;
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return documents::LockFile{};
  std::optional<std::string> bytes = platform::readRegularFile(path);
  std::optional<documents::LockFile> lock = bytes ? documents::LockFile::parse(*bytes) : std::nullopt;
  if (!lock)
    return std::unexpected(CommandError::input(documents::LockFile::fileName, "cannot be read; nothing was written"));
  return *lock;
}

std::expected<std::string, CommandError> askPasscode(const HostSession& session, std::string_view prompt) {
  std::optional<std::string> passcode = session.readPasscode(prompt);
  if (!passcode) return std::unexpected(CommandError::input("passcode", "none was given"));
  return *passcode;
}

std::expected<void, CommandError> checkPasscode(const HostSession& session, const documents::LockFile& lock) {
  auto passcode = askPasscode(session, "Passcode: ");
  if (!passcode) return std::unexpected(passcode.error());
  if (!lock.hashBase64 || !PasscodeHash::verify(*lock.hashBase64, *passcode)) {
    return std::unexpected(CommandError::input("passcode", "is not the lock's passcode"));
  }
  return {};
}

// Runs `change` on the lock under the folder's lock, with the lock turned on or not as `mustBeOn` asks.
template <class Change>
std::expected<void, CommandError> withLock(HostSession& session, bool mustBeOn, Change change) {
  if (auto folder = LedgerChange::requireFolder(session); !folder) return folder;
  auto held = FolderLock::acquire(session.store.folder());
  if (!held) return std::unexpected(CommandError::input(FolderLock::fileName, held.error()));
  auto lock = currentLock(session);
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

std::expected<void, CommandError> turnOn(HostSession& session, const Arguments&) {
  return withLock(session, false, [&](const documents::LockFile&) -> std::expected<void, CommandError> {
    auto passcode = askPasscode(session, "New passcode: ");
    if (!passcode) return std::unexpected(passcode.error());
    if (passcode->empty()) return std::unexpected(CommandError::input("passcode", "must not be empty"));
    auto again = askPasscode(session, "The same passcode again: ");
    if (!again) return std::unexpected(again.error());
    if (*again != *passcode) return std::unexpected(CommandError::input("passcode", "the two entries differ"));
    auto hash = PasscodeHash::make(*passcode);
    if (!hash) return std::unexpected(CommandError::input("passcode", hash.error()));
    if (auto published = publish(session, {.lockEnabled = true, .hashBase64 = *hash}, false); !published)
      return published;
    session.out << "The lock is on; \"sparefold lock now\" locks the application\n";
    return {};
  });
}

std::expected<void, CommandError> turnOff(HostSession& session, const Arguments&) {
  return withLock(session, true, [&](const documents::LockFile& lock) -> std::expected<void, CommandError> {
    if (auto checked = checkPasscode(session, lock); !checked) return checked;
    if (auto published = publish(session, {.lockEnabled = false}, false); !published) return published;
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
    if (auto checked = checkPasscode(session, lock); !checked) return checked;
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
  registry.add({.name = "lock on",
                .synopsis = "",
                .summary = "turn the app lock on with a new passcode",
                .details = passcodeNote,
                .run = turnOn});
  registry.add({.name = "lock off",
                .synopsis = "",
                .summary = "turn the app lock off (asks for the passcode)",
                .details = passcodeNote,
                .run = turnOff});
  registry.add({.name = "lock now",
                .synopsis = "",
                .summary = "lock: widgets hide amounts while locked",
                .details = "Widgets hide amounts while the application is locked, unless the preference\n"
                           "\"com.sparefold.hideWidgetAmounts\" is false.",
                .run = lockNow});
  registry.add({.name = "lock unlock",
                .synopsis = "",
                .summary = "unlock (asks for the passcode)",
                .details = passcodeNote,
                .run = unlock});
}

}  // namespace sparefold::host
