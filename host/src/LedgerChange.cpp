#include "sparefold/host/LedgerChange.h"

#include <iostream>
#include <system_error>

#include "sparefold/host/LedgerCurrency.h"
#include "sparefold/host/NotificationSchedule.h"
#include "sparefold/host/PreferencesFile.h"
#include "sparefold/host/RecurringCatchUp.h"
#include "sparefold/host/SyncFolder.h"
#include "sparefold/host/UserTimers.h"
#include "sparefold/host/VoiceSentences.h"
#include "sparefold/json/Writer.h"
#include "sparefold/translation/Text.h"

namespace sparefold::host {

std::expected<void, CommandError> LedgerChange::requireFolder(const HostSession& session) {
  std::error_code error;
  if (std::filesystem::is_directory(session.store.folder(), error)) return {};
  // TRANSLATORS: {} is the data folder; "sparefold init" is a command and stays as it is.
  return std::unexpected(CommandError::input(
      translation::tr("data folder"),
      translation::trf("{} does not exist (run \"sparefold init\" first)", {session.store.folder().string()})));
}

std::expected<documents::PersistedState, CommandError> LedgerChange::undoLast(HostSession& session) {
  if (auto folder = requireFolder(session); !folder) return std::unexpected(folder.error());
  auto lock = session.store.lockForChange();
  if (!lock) return std::unexpected(lock.error());
  auto restored = session.store.restorePrevious();
  if (!restored) return std::unexpected(restored.error());
  // The change undone may have set the ledger's currency: what is written from here speaks the one put back.
  auto money = LedgerCurrency::formatter(session.store);
  if (!money) return std::unexpected(money.error());
  session.money = std::move(*money);
  session.amounts = AmountInput::like(session.money);
  if (auto companions = writeCompanionDocuments(session, *restored); !companions)
    return std::unexpected(companions.error());
  followSchedules(session, *restored);
  return restored;
}

std::expected<documents::PersistedState, CommandError> LedgerChange::apply(
    const HostSession& session, const Edit& edit, Timers timers, std::span<const LedgerStore::FileChange> alongside) {
  if (auto folder = requireFolder(session); !folder) return std::unexpected(folder.error());
  auto lock = session.store.lockForChange();
  if (!lock) return std::unexpected(lock.error());
  auto current = session.store.read();
  if (!current) return std::unexpected(current.error());
  documents::PersistedState next = current->state;
  RecurringCatchUp::apply(next, session.now, session.calendar);
  if (auto edited = edit(next); !edited) return std::unexpected(edited.error());
  RecurringCatchUp::apply(next, session.now, session.calendar);  // a rule just added may have elapsed periods
  if (auto written = session.store.replace(*current, next, alongside); !written)
    return std::unexpected(written.error());
  if (auto companions = writeCompanionDocuments(session, next); !companions) return std::unexpected(companions.error());
  if (timers == Timers::follow) followSchedules(session, next);
  return next;
}

void LedgerChange::followSchedules(const HostSession& session, const documents::PersistedState& state) {
  // The change itself is written; timers that could not follow it are only worth a note, and the next
  // "sparefold schedule" puts them right.
  auto followed =
      NotificationSchedule(session, UserTimers(UserTimers::forThisUser(session.store.folder()))).follow(state);
  if (!followed) {
    std::cerr << "sparefold: "
              << translation::trf("the notifications were not rescheduled: {}", {followed.error().message}) << '\n';
  }
}

std::expected<void, CommandError> LedgerChange::writeCompanionDocuments(const HostSession& session,
                                                                        const documents::PersistedState& state) {
  using documents::VoiceDocument;
  auto encoded = json::encode(VoiceSentences::document(state, session.now, session.calendar, session.money));
  if (!encoded) return std::unexpected(CommandError::input(VoiceDocument::fileName, encoded.error().description));
  if (auto written = session.store.write(VoiceDocument::fileName, *encoded); !written) return written;
  if (auto updated = PreferencesFile::update(session.preferencesFile, documents::PreferencesSuite::defaults(), true);
      !updated) {
    return updated;
  }
  // The change is written; a shared folder that cannot take this machine's file (unmounted, say) is only
  // worth a note, and the next change or "sparefold sync now" writes it.
  if (auto published = SyncFolder::publish(session, state); !published)
    // TRANSLATORS: a warning; {} says why.
    std::cerr << "sparefold: " << translation::trf("the shared folder was not updated: {}", {published.error().message})
              << '\n';
  return {};
}

}  // namespace sparefold::host
