/*
 * Reads the stored ledger and applies the recurring catch-up to that copy in memory, ignoring its
 * changed flag because nothing is saved here.
 */
#include "RecordListing.h"

#include "sparefold/host/RecurringCatchUp.h"

namespace sparefold::host {

std::expected<documents::PersistedState, CommandError> RecordListing::current(const HostSession& session) {
  auto document = session.store.read();
  if (!document) return std::unexpected(document.error());
  RecurringCatchUp::apply(document->state, session.now, session.calendar);
  return std::move(document->state);
}

}  // namespace sparefold::host
