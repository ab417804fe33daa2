#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

#include "sparefold/calendar/Instant.h"
#include "sparefold/calendar/UserCalendar.h"
#include "sparefold/host/AmountInput.h"
#include "sparefold/host/HostDrawing.h"
#include "sparefold/host/LedgerStore.h"
#include "sparefold/presentation/format/MoneyFormatter.h"

namespace sparefold::host {

// What one run of `sparefold` works with: the folder and the preferences suite it writes, the moment
// and the user's calendar, how amounts are typed, and where the answer goes.
struct HostSession {
  LedgerStore store;
  std::filesystem::path preferencesFile;
  Instant now;
  UserCalendar calendar;
  // Amounts in the ledger's currency, read and written the way the user's locale writes them.
  presentation::MoneyFormatter money;
  AmountInput amounts;
  bool json = false;    // answers as JSON instead of sentences
  bool colour = false;  // the answer goes to a terminal that shows colour
  std::ostream& out;
  // Asks the user for their passcode (without showing it); nothing when none could be read.
  std::function<std::optional<std::string>(std::string_view prompt)> readPasscode;
  HostDrawing drawing = {};  // the chart and the photo check, where the program draws
};

}  // namespace sparefold::host
