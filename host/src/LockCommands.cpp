/*
 * Implements the four "lock" commands and registers them. Turning the lock on or off and unlocking
 * go the same way: requireLock checks that the lock is in the state the command needs, the
 * passcode is asked, and AppLockChange makes the change. A step that fails ends the command with
 * its error, so the closing message is printed only after the change succeeded.
 */
#include "sparefold/host/AppLock.h"
#include "sparefold/host/AppLockChange.h"
#include "sparefold/host/CommandRegistry.h"
#include "sparefold/host/LedgerChange.h"
#include "sparefold/translation/Text.h"

namespace sparefold::host {
namespace {

using translation::tr;

// Refuses before any passcode is asked when the lock is not as the command needs it.
std::expected<void, CommandError> requireLock(const HostSession& session, bool mustBeOn) {
  // The folder is checked first, so a problem with it is reported ahead of the state of the lock.
  if (auto folder = LedgerChange::requireFolder(session); !folder) return folder;
  auto on = AppLockChange::isOn(session);
  if (!on) return std::unexpected(on.error());
  // The message names the state found, not the one wanted: turnOn passes false, and a lock that is
  // on gives the "on already" text; turnOff passes true, and a lock that is off gives the other.
  if (*on != mustBeOn) {
    return std::unexpected(
        CommandError::input("lock", *on ? tr(AppLockChange::onAlready) : tr(AppLockChange::offAlready)));
  }
  return {};
}

std::expected<void, CommandError> turnOn(HostSession& session, const Arguments&) {
  if (auto off = requireLock(session, false); !off) return off;
  auto passcode = AppLock::askPasscode(session, tr("New passcode: "));
  if (!passcode) return std::unexpected(passcode.error());
  // Tested before the second prompt, so nobody has to repeat a passcode that would be refused
  // anyway.
  if (auto accepted = AppLock::acceptsNew(*passcode); !accepted) return accepted;
  auto again = AppLock::askPasscode(session, tr("The same passcode again: "));
  if (!again) return std::unexpected(again.error());
  // The two entries are not compared here; both are handed on, and a refusal comes back as this
  // call's error.
  if (auto on = AppLockChange::turnOn(session, *passcode, *again, false); !on) return on;
  // TRANSLATORS: "sparefold lock now" is a command and stays as it is.
  session.out << tr("The lock is on; \"sparefold lock now\" locks the application") << '\n';
  return {};
}

std::expected<void, CommandError> turnOff(HostSession& session, const Arguments&) {
  // With the lock off there is no passcode to check, so the command stops here without prompting.
  if (auto on = requireLock(session, true); !on) return on;
  auto passcode = AppLock::askPasscode(session, tr("Passcode: "));
  if (!passcode) return std::unexpected(passcode.error());
  if (auto off = AppLockChange::turnOff(session, *passcode); !off) return off;
  session.out << tr("The lock is off") << '\n';
  return {};
}

// Asks for no passcode and skips requireLock; whether locking is possible is left wholly to
// AppLockChange.
std::expected<void, CommandError> lockNow(HostSession& session, const Arguments&) {
  if (auto locked = AppLockChange::lockNow(session); !locked) return locked;
  session.out << tr("Locked") << '\n';
  return {};
}

std::expected<void, CommandError> unlock(HostSession& session, const Arguments&) {
  // This tests that the lock is turned on, not that the application is locked at the moment, so
  // the passcode is asked in either case.
  if (auto on = requireLock(session, true); !on) return on;
  auto passcode = AppLock::askPasscode(session, tr("Passcode: "));
  if (!passcode) return std::unexpected(passcode.error());
  if (auto unlocked = AppLockChange::unlock(session, *passcode); !unlocked) return unlocked;
  session.out << tr("Unlocked") << '\n';
  return {};
}

}  // namespace
// The four entries switch off the passcode question that other commands get while the lock is on.
// The handlers that need a passcode ask for it themselves, and would otherwise prompt twice.
void addLockCommands(CommandRegistry& registry) {
  const char* passcodeNote = translation::translatable(
      "The passcode is read from the terminal without echo, or as one line of the standard input when\n"
      "that is not a terminal. Only its Argon2id hash (libsodium) is stored, in \"lock.json\".");
  // The minimum length is plain text here, so it has to be kept in step by hand with the rule
  // AppLock::acceptsNew applies.
  const char* turnOnNote = translation::translatable(
      "The passcode has at least 4 characters and is asked twice. While the lock is on, every command\n"
      "but \"lock\" asks for it first (without it nothing is shown or changed), and the weekly recap\n"
      "notification carries no amount. The passcode is read from the terminal without echo, or as one\n"
      "line of the standard input when that is not a terminal. Only its Argon2id hash (libsodium) is\n"
      "stored, in \"lock.json\".");
  registry.add({.name = "lock on",
                .synopsis = "",
                .summary = translation::translatable("turn the app lock on with a new passcode"),
                .details = turnOnNote,
                .asksPasscodeWhileLocked = false,
                .run = turnOn});
  registry.add({.name = "lock off",
                .synopsis = "",
                .summary = translation::translatable("turn the app lock off (asks for the passcode)"),
                .details = passcodeNote,
                .asksPasscodeWhileLocked = false,
                .run = turnOff});
  registry.add({.name = "lock now",
                .synopsis = "",
                .summary = translation::translatable("lock: widgets hide amounts while locked"),
                .details = translation::translatable(
                    "Widgets hide amounts while the application is locked, unless the preference\n"
                    "\"com.sparefold.hideWidgetAmounts\" is false."),
                .asksPasscodeWhileLocked = false,
                .run = lockNow});
  registry.add({.name = "lock unlock",
                .synopsis = "",
                .summary = translation::translatable("unlock (asks for the passcode)"),
                .details = passcodeNote,
                .asksPasscodeWhileLocked = false,
                .run = unlock});
}

}  // namespace sparefold::host
