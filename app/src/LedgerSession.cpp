#include "sparefold/app/LedgerSession.h"

#include <optional>
#include <string>

#include "sparefold/app/WindowLock.h"
#include "sparefold/host/LedgerCurrency.h"
#include "sparefold/host/LedgerStore.h"
#include "sparefold/platform/PhotoThumbnail.h"

namespace sparefold::app {

std::expected<host::HostSession, host::CommandError> LedgerSession::open(const LogADiffForm::Ledger& ledger,
                                                                         std::ostream& answer) {
  host::LedgerStore store(ledger.folder);
  // A dialog or a page shown before the lock came on (or before its passcode changed) writes nothing
  // until the window is unlocked again.
  if (WindowLock::shows(store, ledger.unlockedWith) != WindowLock::Shows::ledger) {
    return std::unexpected(host::CommandError{host::CommandError::Kind::input, std::string(lockedRefusal)});
  }
  auto money = host::LedgerCurrency::formatter(store);
  if (!money) return std::unexpected(money.error());
  const host::AmountInput amounts = host::AmountInput::like(*money);
  return host::HostSession{.store = std::move(store),
                           .preferencesFile = ledger.preferencesFile,
                           .now = ledger.now,
                           .calendar = ledger.calendar,
                           .money = std::move(*money),
                           .amounts = amounts,
                           .out = answer,
                           .readPasscode = [](std::string_view) { return std::optional<std::string>(); },
                           // The window draws already: a picked photo is checked in its own process.
                           .drawing = {.readPicture = platform::PhotoThumbnail::showableBytes}};
}

}  // namespace sparefold::app
