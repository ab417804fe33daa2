#pragma once

#include <expected>
#include <string_view>

#include "sparefold/host/CommandError.h"
#include "sparefold/host/HostSession.h"

namespace sparefold::host {

// Turning the app lock on or off and changing its passcode, for the terminal and the window alike:
// under the folder's lock, "lock.json" gets the passcode's Argon2id hash (never the passcode), the
// suite's lock keys follow, and the scheduled notifications are moved, since the weekly recap carries
// an amount only while the lock is off. The passcodes are given already typed; nothing is written on
// any refusal.
struct AppLockChange {
  // The refusals of a passcode, after "passcode: ": not the one the lock was made with, and a new one
  // typed twice differently; in English, marked translatable, as `tr` shows them.
  static constexpr const char* notThePasscode = translation::translatable("is not the lock's passcode");
  static constexpr const char* differentEntries = translation::translatable("the two entries differ");
  // The refusals of a lock not as the command needs it, after "lock: ".
  // TRANSLATORS: after "lock: "; "sparefold lock off" is a command and stays as it is.
  static constexpr const char* onAlready = translation::translatable("is on already (\"sparefold lock off\" first)");
  static constexpr const char* offAlready = translation::translatable("is off");

  // Whether the lock is on now: the terminal asks nothing before saying it is already on (or off).
  [[nodiscard]] static std::expected<bool, CommandError> isOn(const HostSession& session);

  // The lock on with `passcode`, typed twice (`again`). `lockedNow` also marks the application locked
  // at once, so that the widgets hide amounts (a window turning the lock on locks itself).
  [[nodiscard]] static std::expected<void, CommandError> turnOn(const HostSession& session, std::string_view passcode,
                                                                std::string_view again, bool lockedNow);
  // The lock off, given its passcode.
  [[nodiscard]] static std::expected<void, CommandError> turnOff(const HostSession& session, std::string_view passcode);
  // A new passcode for the lock that stays on, given the current one; the application is marked
  // locked, as it is to every window that was opened with the old one.
  [[nodiscard]] static std::expected<void, CommandError> changePasscode(const HostSession& session,
                                                                        std::string_view current,
                                                                        std::string_view passcode,
                                                                        std::string_view again);
  // The application marked locked (the widgets hide amounts), or unlocked given the passcode.
  [[nodiscard]] static std::expected<void, CommandError> lockNow(const HostSession& session);
  [[nodiscard]] static std::expected<void, CommandError> unlock(const HostSession& session, std::string_view passcode);
};

}  // namespace sparefold::host
