#pragma once

#include <cstddef>
#include <expected>
#include <string>
#include <string_view>

#include "sparefold/documents/LockFile.h"
#include "sparefold/host/CommandError.h"
#include "sparefold/host/HostSession.h"
#include "sparefold/host/LedgerStore.h"

namespace sparefold::host {

// The app lock as sparefold keeps it in "lock.json": while it is on, nothing of the ledger is shown
// or changed before the user gives the passcode, and what sparefold schedules to show later carries
// no amount.
struct AppLock {
  // The shortest passcode the lock takes, in characters.
  static constexpr std::size_t minimumPasscodeLength = 4;

  // The lock file; the lock is off without one. A lock file that cannot be read is an error: it may hold
  // the only copy of the passcode's hash, and whether the lock is on cannot be told.
  [[nodiscard]] static std::expected<documents::LockFile, CommandError> read(const LedgerStore& store);

  // Whether amounts must stay out of what is shown without sparefold asking first (the notifications):
  // the lock is on, or its file cannot be read, which keeps the lock on as the voice answers read it.
  [[nodiscard]] static bool hidesAmounts(const LedgerStore& store);

  // Whether `passcode` opens `lock`: it is the passcode `lock`'s hash was made from. The one check of a
  // passcode, for the terminal and the window alike.
  [[nodiscard]] static bool opens(const documents::LockFile& lock, std::string_view passcode);

  // Asks for the passcode and checks it against `lock`'s hash.
  [[nodiscard]] static std::expected<void, CommandError> checkPasscode(const HostSession& session,
                                                                       const documents::LockFile& lock);

  // Lets a command go on: at once while the lock is off, after the right passcode while it is on.
  [[nodiscard]] static std::expected<void, CommandError> admit(const HostSession& session);

  // Asks for a passcode; an error when none could be read (no terminal and nothing on the input).
  [[nodiscard]] static std::expected<std::string, CommandError> askPasscode(const HostSession& session,
                                                                            std::string_view prompt);

  // `passcode`, when it is long enough to be a new passcode; otherwise the error that says so.
  [[nodiscard]] static std::expected<void, CommandError> acceptsNew(std::string_view passcode);
};

}  // namespace sparefold::host
