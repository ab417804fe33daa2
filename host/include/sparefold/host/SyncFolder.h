#pragma once

#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "sparefold/documents/PersistedState.h"
#include "sparefold/documents/SyncState.h"
#include "sparefold/host/CommandError.h"
#include "sparefold/host/HostSession.h"
#include "sparefold/sync/SyncedLedger.h"

namespace sparefold::host {

// A folder that a sync engine (Syncthing, Nextcloud's client, a network share) keeps in step between the
// user's machines. Each machine writes only its own file there, "<writer id>.sparefold-sync.json", so
// the engine never has two writers of one file to reconcile, and merges every other machine's file
// into its ledger.
struct SyncFolder {
  static constexpr std::string_view fileSuffix = ".sparefold-sync.json";

  // The name of `writer`'s file in the folder.
  static std::string fileName(std::string_view writer);
  // The writer whose file `name` is, or of which it is a sync engine's conflict copy (Syncthing's
  // ".sync-conflict-…", Nextcloud's "(conflicted copy …)"); nothing for a file that is not Sparefold's.
  static std::optional<std::string> writerOfFile(std::string_view name);
  // The file as it is now, changed by any write that replaces or rewrites it: its size, modification
  // time and file number. Nothing when it is no longer there.
  static std::optional<std::string> fingerprint(const std::filesystem::path& path);

  // The records a synced ledger carries.
  static SyncedLedger::State recordsOf(const documents::PersistedState& state);

  // This device's sync state; none stored yet is the empty one.
  static std::expected<documents::SyncState, CommandError> readState(const LedgerStore& store);
  // Its text, the ledger in the ledger's currency.
  static std::expected<std::string, CommandError> stateBytes(const HostSession& session,
                                                             const documents::SyncState& state);

  // After a change of the ledger to `state`, made under the folder's lock: when a shared folder is
  // joined, the records are stamped onto the sync state and this device's file in the folder is
  // rewritten (each only when it changes).
  static std::expected<void, CommandError> publish(const HostSession& session, const documents::PersistedState& state);
  // This device's file in the joined folder, written from `state` when its bytes differ.
  static std::expected<void, CommandError> writeOwnFile(const HostSession& session, const documents::SyncState& state,
                                                        std::string_view writer);
};

}  // namespace sparefold::host
