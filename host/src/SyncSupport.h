#pragma once

// What the sync steps share: the ledger, this device's sync state and its writer read under the
// folder's lock, and the sync state published with this machine's file in the shared folder.

#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "sparefold/documents/SyncState.h"
#include "sparefold/host/CommandError.h"
#include "sparefold/host/FolderLock.h"
#include "sparefold/host/HostSession.h"
#include "sparefold/host/LedgerStore.h"
#include "sparefold/sync/SyncedLedger.h"

namespace sparefold::host::syncsupport {

// Writes `bytes` to `exportPath`, when one is given.
std::expected<void, CommandError> exportTo(const std::optional<std::string>& exportPath, std::string_view bytes);

// `ledger` as a synced ledger file, in the ledger's currency.
std::expected<std::string, CommandError> fileBytes(const HostSession& session, const SyncedLedger& ledger);

// Everything a sync command works on, read under the folder's lock before anything is written.
struct SyncInputs {
  FolderLock lock;
  LedgerStore::Document document;
  documents::SyncState stored;  // the sync state, its ledger stamped with the records as they are now
  std::string writer;
};

std::expected<SyncInputs, CommandError> syncInputs(const HostSession& session);

// Stores `state` as this device's sync state, writes its file in the shared folder, if any, and, when
// asked, exports the ledger to `exportPath`.
std::expected<void, CommandError> publish(const HostSession& session, const documents::SyncState& state,
                                          std::string_view writer, const std::optional<std::string>& exportPath);

}  // namespace sparefold::host::syncsupport
