#pragma once

#include <expected>
#include <iosfwd>
#include <string_view>

#include "sparefold/app/LogADiffForm.h"
#include "sparefold/host/CommandError.h"
#include "sparefold/host/HostSession.h"

namespace sparefold::app {

// The session a change made in the window runs in, as one run of `sparefold` would: the ledger's
// currency, amounts read as the locale writes them, and its answer to `answer`. It never asks for the
// passcode: while the app lock hides the ledger from the window (it was not unlocked with the
// passcode for the lock as it is now), the window changes nothing.
struct LedgerSession {
  static constexpr std::string_view lockedRefusal = "Sparefold is locked, so nothing was written";

  // The session, or why no change can be made (the lock is on, the currency file does not read).
  [[nodiscard]] static std::expected<host::HostSession, host::CommandError> open(const LogADiffForm::Ledger& ledger,
                                                                                 std::ostream& answer);
};

}  // namespace sparefold::app
