#pragma once

#include <expected>
#include <filesystem>
#include <string>

#include "sparefold/app/CheckInsModel.h"
#include "sparefold/app/GoalsModel.h"
#include "sparefold/app/HistoryModel.h"
#include "sparefold/app/RecurringModel.h"
#include "sparefold/app/ThisWeekModel.h"
#include "sparefold/calendar/Instant.h"
#include "sparefold/calendar/UserCalendar.h"

namespace sparefold::app {

// What the window's pages show of one reading of the ledger, so that they never show two different
// moments of it.
struct LedgerPages {
  ThisWeekModel week;
  GoalsModel goals;
  HistoryModel history;
  CheckInsModel checkIns;
  RecurringModel recurring;
  bool undoable = false;  // a change is kept that Undo can take back

  // Reads the ledger in `folder` as the reports read it (brought up to `now` by the catch-up of
  // recurring Diffs) and builds the pages in the ledger's currency. A document that does not read
  // whole, or a currency file that does not, is the one-line reason why; nothing is written either way.
  [[nodiscard]] static std::expected<LedgerPages, std::string> read(const std::filesystem::path& folder, Instant now,
                                                                    const UserCalendar& calendar);
};

}  // namespace sparefold::app
