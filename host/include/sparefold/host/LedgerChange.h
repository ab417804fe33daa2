#pragma once

#include <expected>
#include <functional>
#include <span>

#include "sparefold/documents/PersistedState.h"
#include "sparefold/host/CommandError.h"
#include "sparefold/host/HostSession.h"

namespace sparefold::host {

// One change of the ledger, whole or not at all: under the folder's lock the document is read, brought
// up to now (recurring Diffs and plans), changed by the command, written, and then everything the
// companions read beside it is written again from the new state. An edit that refuses its input
// leaves every file as it was.
struct LedgerChange {
  using Edit = std::function<std::expected<void, CommandError>(documents::PersistedState&)>;

  // Whether the change moves the scheduled notifications itself, or the command schedules them its own
  // way right after (one reload of the user's manager either way).
  enum class Timers { follow, leftToCommand };

  // `alongside` are the files the change writes beside the ledger (one undo takes them back with it).
  static std::expected<documents::PersistedState, CommandError> apply(
      const HostSession& session, const Edit& edit, Timers timers = Timers::follow,
      std::span<const LedgerStore::FileChange> alongside = {});

  // The documents the companions read, written from `state`: "voice.json", the suite's keys (a key
  // already stored keeps its value) and, in a joined shared folder, this machine's sync file.
  static std::expected<void, CommandError> writeCompanionDocuments(const HostSession& session,
                                                                   const documents::PersistedState& state);

  // Moves the scheduled notifications, if any, to follow `state`; a failure is noted on the error
  // stream, since the change itself is already written.
  static void followSchedules(const HostSession& session, const documents::PersistedState& state);

  // Puts back the ledger as it was before the last change, with every file that change wrote beside it,
  // then writes the companions' documents again and moves the schedules, in the currency put back
  // (`session` speaks it from then on). Refused, with nothing written, when there is no change to undo
  // or another program replaced the ledger since.
  static std::expected<documents::PersistedState, CommandError> undoLast(HostSession& session);

  // The folder's documents exist only after "sparefold init"; everything else refuses to start a
  // ledger in a folder nobody chose.
  static std::expected<void, CommandError> requireFolder(const HostSession& session);
};

}  // namespace sparefold::host
