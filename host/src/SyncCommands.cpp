#include <absl/container/flat_hash_map.h>

#include <system_error>

#include "sparefold/documents/SyncFile.h"
#include "sparefold/host/AtomicFile.h"
#include "sparefold/host/CommandRegistry.h"
#include "sparefold/host/FolderLock.h"
#include "sparefold/host/LedgerChange.h"
#include "sparefold/host/RecurringCatchUp.h"
#include "sparefold/host/SyncWriter.h"
#include "sparefold/platform/RegularFile.h"
#include "sparefold/sync/LedgerEntry.h"
#include "sparefold/sync/SyncedLedger.h"

namespace sparefold::host {
namespace {

SyncedLedger::State recordsOf(const documents::PersistedState& state) {
  return {.decisions = state.decisions,
          .goals = state.goals,
          .allocations = state.allocations,
          .plans = state.plans,
          .recurringRules = state.recurringRules};
}

// The merged records in the order the ledger already lists them, records new to it after, in the
// merge's order: the goals keep the order the user sees them in, and a merge that brings nothing new
// leaves the document as it was.
template <class Record>
std::vector<Record> inLedgerOrder(const std::vector<Record>& current, std::vector<Record> merged) {
  absl::flat_hash_map<std::string_view, std::size_t> mergedById;
  for (std::size_t index = 0; index < merged.size(); ++index) mergedById.try_emplace(recordId(merged[index]), index);
  std::vector<bool> taken(merged.size(), false);
  std::vector<Record> ordered;
  ordered.reserve(merged.size());
  for (const Record& record : current) {
    auto found = mergedById.find(recordId(record));
    if (found == mergedById.end() || taken[found->second]) continue;
    taken[found->second] = true;
    ordered.push_back(std::move(merged[found->second]));
  }
  for (std::size_t index = 0; index < merged.size(); ++index) {
    if (!taken[index]) ordered.push_back(std::move(merged[index]));
  }
  return ordered;
}

documents::PersistedState withRecords(documents::PersistedState state, SyncedLedger::State records) {
  state.decisions = inLedgerOrder(state.decisions, std::move(records.decisions));
  state.goals = inLedgerOrder(state.goals, std::move(records.goals));
  state.allocations = inLedgerOrder(state.allocations, std::move(records.allocations));
  state.plans = inLedgerOrder(state.plans, std::move(records.plans));
  state.recurringRules = inLedgerOrder(state.recurringRules, std::move(records.recurringRules));
  return state;
}

// A synced ledger file, whole or not at all; `field` names it in the error.
std::expected<documents::SyncFile, CommandError> readLedgerFile(const std::filesystem::path& path,
                                                                std::string_view field) {
  std::optional<std::string> bytes = platform::readRegularFile(path);
  if (!bytes)
    return std::unexpected(CommandError::input(field, "cannot be read as a regular file; nothing was written"));
  auto file = documents::SyncFile::read(*bytes);
  if (!file) {
    return std::unexpected(
        CommandError::input(field, "is not a synced ledger (" + file.error().message() + "); nothing was written"));
  }
  return std::move(*file);
}

// This device's sync state; none yet is the empty ledger.
std::expected<SyncedLedger, CommandError> storedLedger(const HostSession& session) {
  std::filesystem::path path = session.store.folder() / documents::SyncFile::fileName;
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return SyncedLedger{};
  auto stored = readLedgerFile(path, documents::SyncFile::fileName);
  if (!stored) return std::unexpected(stored.error());
  return std::move(stored->ledger);
}

// `ledger` as a synced ledger file, in the ledger's currency.
std::expected<std::string, CommandError> fileBytes(const HostSession& session, const SyncedLedger& ledger) {
  auto bytes = documents::SyncFile::write(ledger, session.money.currencyCode());
  if (!bytes) {
    return std::unexpected(
        CommandError::input(documents::SyncFile::fileName, "cannot be written: " + bytes.error().description));
  }
  return std::move(*bytes);
}

std::expected<void, CommandError> exportTo(const std::optional<std::string>& exportPath, std::string_view bytes) {
  if (!exportPath) return {};
  auto written = AtomicFile::write(*exportPath, bytes);
  if (!written) return std::unexpected(CommandError::input(*exportPath, written.error()));
  return {};
}

// Stores `ledger` as this device's sync state and, when asked, exports it to `exportPath`.
std::expected<void, CommandError> publish(const HostSession& session, const SyncedLedger& ledger,
                                          const std::optional<std::string>& exportPath) {
  auto bytes = fileBytes(session, ledger);
  if (!bytes) return std::unexpected(bytes.error());
  if (auto exported = exportTo(exportPath, *bytes); !exported) return exported;
  return session.store.write(documents::SyncFile::fileName, *bytes);
}

// Everything a sync command works on, read under the folder's lock before anything is written.
struct SyncInputs {
  FolderLock lock;
  LedgerStore::Document document;
  SyncedLedger local;  // the stored sync state stamped with the records as they are now
  std::string writer;
};

std::expected<SyncInputs, CommandError> syncInputs(const HostSession& session) {
  if (auto folder = LedgerChange::requireFolder(session); !folder) return std::unexpected(folder.error());
  auto writer = SyncWriter::id();
  if (!writer) return std::unexpected(CommandError::input("writer id", writer.error()));
  auto lock = session.store.lockForChange();
  if (!lock) return std::unexpected(lock.error());
  auto document = session.store.read();
  if (!document) return std::unexpected(document.error());
  auto stored = storedLedger(session);
  if (!stored) return std::unexpected(stored.error());
  SyncedLedger local = std::move(*stored).stamped(recordsOf(document->state), session.now, *writer);
  return SyncInputs{.lock = std::move(*lock),
                    .document = std::move(*document),
                    .local = std::move(local),
                    .writer = std::move(*writer)};
}

std::string recordCount(const SyncedLedger& ledger) {
  std::size_t count = ledger.decisions.size() + ledger.goals.size() + ledger.allocations.size() + ledger.plans.size() +
                      ledger.recurringRules.size();
  return std::to_string(count) + (count == 1 ? " record" : " records");
}

std::expected<void, CommandError> exportLedger(HostSession& session, const Arguments& arguments) {
  auto inputs = syncInputs(session);
  if (!inputs) return std::unexpected(inputs.error());
  const std::string& file = arguments.positionals().front();
  if (auto published = publish(session, inputs->local, file); !published) return published;
  session.out << "Exported " << recordCount(inputs->local) << " to " << file << " as " << inputs->writer << '\n';
  return {};
}

std::expected<void, CommandError> mergeLedger(HostSession& session, const Arguments& arguments) {
  const std::string& file = arguments.positionals().front();
  auto remote = readLedgerFile(file, file);
  if (!remote) return std::unexpected(remote.error());
  auto inputs = syncInputs(session);
  if (!inputs) return std::unexpected(inputs.error());
  if (remote->currency && *remote->currency != session.money.currencyCode()) {
    return std::unexpected(CommandError::input(
        file, "holds amounts in " + *remote->currency + " while this ledger is in " + session.money.currencyCode() +
                  "; give both machines the same currency first (sparefold currency set); nothing was written"));
  }
  SyncedLedger merged = SyncedLedger::merge(std::move(inputs->local), std::move(remote->ledger));
  documents::PersistedState next = withRecords(inputs->document.state, merged.state());
  RecurringCatchUp::apply(next, session.now, session.calendar);
  bool changed = next != inputs->document.state;
  SyncedLedger published = std::move(merged).stamped(recordsOf(next), session.now, inputs->writer);
  if (!changed) {
    if (auto written = publish(session, published, arguments.value("export")); !written) return written;
  } else {
    // The merged ledger and the sync state it was merged with are one change, undone together.
    auto bytes = fileBytes(session, published);
    if (!bytes) return std::unexpected(bytes.error());
    const LedgerStore::FileChange syncState{.name = std::string(documents::SyncFile::fileName), .bytes = *bytes};
    if (auto written = session.store.replace(inputs->document, next, std::span(&syncState, 1)); !written)
      return written;
    if (auto companions = LedgerChange::writeCompanionDocuments(session, next); !companions) return companions;
    LedgerChange::followSchedules(session, next);
    if (auto exported = exportTo(arguments.value("export"), *bytes); !exported) return exported;
  }
  session.out << (changed ? "Merged " + file + ": the ledger now holds " + recordCount(published)
                          : "Merged " + file + ": nothing changed")
              << '\n';
  return {};
}

}  // namespace

void addSyncCommands(CommandRegistry& registry) {
  registry.add({.name = "sync export",
                .synopsis = "FILE",
                .summary = "write this device's synced ledger to FILE",
                .details =
                    "Stamps the records changed since the last sync with now and this device, and writes the\n"
                    "synced ledger to FILE (written whole, or not at all). Put FILE in a folder the other machine\n"
                    "sees (Syncthing, Nextcloud, a USB stick) and run \"sparefold sync merge FILE\" there.\n"
                    "The ledger as last synced is kept in \"sync.json\" in the data folder. The writer is this\n"
                    "machine and user: a keyed hash of the machine id and the user id, never the machine id.",
                .minimumPositionals = 1,
                .maximumPositionals = 1,
                .run = exportLedger});
  registry.add({.name = "sync merge",
                .synopsis = "FILE [--export OUT]",
                .summary = "merge another device's synced ledger from FILE into this one",
                .details =
                    "Each record takes the copy written last (of two written at the same moment, the one whose\n"
                    "writer id sorts later). The merged records replace the ledger, and the merged synced ledger\n"
                    "becomes this device's sync state (\"sparefold undo\" takes back both).\n"
                    "--export OUT also writes it to OUT for the other devices. A FILE that does not read whole,\n"
                    "or whose envelope holds another record than its id names or a record already given, is\n"
                    "refused and nothing is written.",
                .options = {{.name = "export"}},
                .minimumPositionals = 1,
                .maximumPositionals = 1,
                .run = mergeLedger});
}

}  // namespace sparefold::host
