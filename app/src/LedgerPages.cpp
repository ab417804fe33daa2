/*
 * Reads the ledger and builds the models of the window's pages from that one state and one moment,
 * so the pages agree with each other; if the currency or the ledger cannot be read, the caller
 * gets the message and no pages.
 */
#include "sparefold/app/LedgerPages.h"

#include "sparefold/host/LedgerCurrency.h"
#include "sparefold/host/LedgerStore.h"
#include "sparefold/host/RecurringCatchUp.h"

namespace sparefold::app {

std::expected<LedgerPages, std::string> LedgerPages::read(const std::filesystem::path& folder, Instant now,
                                                          const UserCalendar& calendar) {
  const host::LedgerStore store(folder);
  auto money = host::LedgerCurrency::formatter(store);
  if (!money) return std::unexpected(money.error().message);
  auto document = store.read();
  if (!document) return std::unexpected(document.error().message);
  // Changes the state in memory, not the store, and must come before the models are made, so that
  // they show the caught-up state.
  host::RecurringCatchUp::apply(document->state, now, calendar);
  const host::ReportContext context{.state = document->state, .calendar = calendar, .now = now, .money = *money};
  return LedgerPages{.week = ThisWeekModel::of(context),
                     .goals = GoalsModel::of(context, folder),
                     .history = HistoryModel::of(context),
                     .checkIns = CheckInsModel::of(context),
                     .recurring = RecurringModel::of(context),
                     .undoable = store.keepsUndoStep()};
}

}  // namespace sparefold::app
