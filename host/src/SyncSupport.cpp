/*
 * Gathers what a sync command works on and stores what it produced. syncInputs reads the ledger
 * and the sync state and stamps the synced ledger with the current records; the caller adjusts
 * that state and hands it to publish. The stamped ledger exists in memory alone until then, so a
 * caller keeps the inputs, and the lock inside them, until publish has returned.
 */
#include "SyncSupport.h"

#include "sparefold/documents/SyncFile.h"
#include "sparefold/host/AtomicFile.h"
#include "sparefold/host/LedgerChange.h"
#include "sparefold/host/SyncFolder.h"
#include "sparefold/host/SyncWriter.h"
#include "sparefold/translation/Text.h"

namespace sparefold::host::syncsupport {

std::expected<void, CommandError> exportTo(const std::optional<std::string>& exportPath, std::string_view bytes) {
  if (!exportPath) return {};
  auto written = AtomicFile::write(*exportPath, bytes);
  if (!written) return std::unexpected(CommandError::input(*exportPath, written.error()));
  return {};
}

std::expected<std::string, CommandError> fileBytes(const HostSession& session, const SyncedLedger& ledger) {
  auto bytes = documents::SyncFile::write(ledger, session.money.currencyCode());
  if (!bytes) {
    return std::unexpected(CommandError::input(documents::SyncFile::fileName,
                                               translation::trf("cannot be written: {}", {bytes.error().description})));
  }
  return std::move(*bytes);
}

std::expected<SyncInputs, CommandError> syncInputs(const HostSession& session) {
  if (auto folder = LedgerChange::requireFolder(session); !folder) return std::unexpected(folder.error());
  auto writer = SyncWriter::id();
  if (!writer) return std::unexpected(CommandError::input("writer id", writer.error()));
  // Taken before both reads, so that no change made under the same lock falls between the document
  // and the sync state.
  auto lock = session.store.lockForChange();
  if (!lock) return std::unexpected(lock.error());
  auto document = session.store.read();
  if (!document) return std::unexpected(document.error());
  auto stored = SyncFolder::readState(session.store);
  if (!stored) return std::unexpected(stored.error());
  // Without this step, records changed since the state was stored would be missing from the ledger
  // that publish writes.
  stored->synced.ledger =
      std::move(stored->synced.ledger).stamped(SyncFolder::recordsOf(document->state), session.now, *writer);
  return SyncInputs{.lock = std::move(*lock),
                    .document = std::move(*document),
                    .stored = std::move(*stored),
                    .writer = std::move(*writer)};
}

std::expected<void, CommandError> publish(const HostSession& session, const documents::SyncState& state,
                                          std::string_view writer, const std::optional<std::string>& exportPath) {
  // The bytes are formed before the first write, so a ledger that cannot be written out leaves
  // every file as it was.
  auto bytes = fileBytes(session, state.synced.ledger);
  if (!bytes) return std::unexpected(bytes.error());
  if (auto exported = exportTo(exportPath, *bytes); !exported) return exported;
  auto stateBytes = SyncFolder::stateBytes(session, state);
  if (!stateBytes) return std::unexpected(stateBytes.error());
  // The local state goes first. When the shared folder's file then fails, the error is returned
  // with the new state already stored.
  if (auto written = session.store.write(documents::SyncState::fileName, *stateBytes); !written) return written;
  return SyncFolder::writeOwnFile(session, state, writer);
}

}  // namespace sparefold::host::syncsupport
