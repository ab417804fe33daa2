#include <absl/container/flat_hash_map.h>
#include <absl/time/time.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <system_error>
#include <thread>

#include "CommandSupport.h"
#include "SyncSupport.h"
#include "sparefold/documents/SyncFile.h"
#include "sparefold/documents/SyncState.h"
#include "sparefold/host/AtomicFile.h"
#include "sparefold/host/CommandRegistry.h"
#include "sparefold/host/FolderLock.h"
#include "sparefold/host/LedgerChange.h"
#include "sparefold/host/RecurringCatchUp.h"
#include "sparefold/host/SyncFolder.h"
#include "sparefold/host/SyncFolderChoice.h"
#include "sparefold/host/SyncWriter.h"
#include "sparefold/json/Writer.h"
#include "sparefold/platform/RegularFile.h"
#include "sparefold/sync/LedgerEntry.h"
#include "sparefold/sync/SyncedLedger.h"
#include "sparefold/translation/Text.h"

namespace sparefold::host {
namespace {

// What "sync status --json" shows of a peer and of a skipped file: everything but the fingerprints.
struct ShownPeer {
  const documents::SyncState::Peer& peer;
};
struct ShownSkip {
  const documents::SyncState::Skipped& skipped;
};

}  // namespace
}  // namespace sparefold::host

namespace sparefold::json {

template <>
struct Codec<host::ShownPeer> {
  static void encode(Writer& writer, const host::ShownPeer& shown) {
    writer.object()
        .field("file", shown.peer.file)
        .field("writer", shown.peer.writer)
        .field("lastChangeAt", shown.peer.lastChangeAt)
        .field("records", shown.peer.records);
  }
};

template <>
struct Codec<host::ShownSkip> {
  static void encode(Writer& writer, const host::ShownSkip& shown) {
    writer.object().field("file", shown.skipped.file).field("reason", shown.skipped.reason);
  }
};

}  // namespace sparefold::json

namespace sparefold::host {
namespace {

using commandsupport::readCount;
using translation::tr;
using translation::trf;
using translation::trnf;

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
    return std::unexpected(CommandError::input(field, tr("cannot be read as a regular file; nothing was written")));
  auto file = documents::SyncFile::read(*bytes);
  if (!file) {
    // TRANSLATORS: {} says what is wrong in the file.
    return std::unexpected(
        CommandError::input(field, trf("is not a synced ledger ({}); nothing was written", {file.error().message()})));
  }
  return std::move(*file);
}

using syncsupport::exportTo;
using syncsupport::fileBytes;
using syncsupport::publish;
using syncsupport::SyncInputs;
using syncsupport::syncInputs;

// Writes the ledger merged into `next` and the sync state it was merged with as one change, undone
// together, then everything that follows the ledger.
std::expected<void, CommandError> replaceMerged(const HostSession& session, const SyncInputs& inputs,
                                                const documents::PersistedState& next,
                                                const documents::SyncState& state) {
  auto bytes = SyncFolder::stateBytes(session, state);
  if (!bytes) return std::unexpected(bytes.error());
  const LedgerStore::FileChange syncState{.name = std::string(documents::SyncState::fileName), .bytes = *bytes};
  if (auto written = session.store.replace(inputs.document, next, std::span(&syncState, 1)); !written) return written;
  if (auto companions = LedgerChange::writeCompanionDocuments(session, next); !companions) return companions;
  LedgerChange::followSchedules(session, next);
  return {};
}

// The ledger with `merged` taken in, brought up to now, and the sync state stamped with its records.
struct Merged {
  documents::PersistedState next;
  documents::SyncState state;
  bool changed;
};

Merged takeIn(const HostSession& session, const SyncInputs& inputs, SyncedLedger merged) {
  documents::PersistedState next = withRecords(inputs.document.state, merged.state());
  RecurringCatchUp::apply(next, session.now, session.calendar);
  documents::SyncState state = inputs.stored;
  state.synced.ledger = std::move(merged).stamped(SyncFolder::recordsOf(next), session.now, inputs.writer);
  bool changed = next != inputs.document.state;
  return Merged{.next = std::move(next), .state = std::move(state), .changed = changed};
}

// Why a peer's file was skipped, kept in the sync state in English as the other reasons are.
std::string currencyMismatch(const HostSession& session, std::string_view currency) {
  return "holds amounts in " + std::string(currency) + " while this ledger is in " + session.money.currencyCode() +
         "; give both machines the same currency first (sparefold currency set)";
}

std::size_t recordCount(const SyncedLedger& ledger) {
  return ledger.decisions.size() + ledger.goals.size() + ledger.allocations.size() + ledger.plans.size() +
         ledger.recurringRules.size();
}

// "Merged FOLDER: the ledger now holds 5 records", or that nothing changed.
std::string mergedSentence(std::string_view merged, bool changed, const SyncedLedger& ledger) {
  // TRANSLATORS: {} is the file or folder merged.
  if (!changed) return trf("Merged {}: nothing changed", {merged});
  const std::size_t count = recordCount(ledger);
  // TRANSLATORS: {0} is the file or folder merged, {1} the number of records the ledger holds after.
  return trnf("Merged {0}: the ledger now holds {1} record", "Merged {0}: the ledger now holds {1} records", count,
              {merged, std::to_string(count)});
}

// A peer's file left out of the merge, and why (in English, as the sync state keeps it).
std::string skippedLine(std::string_view file, std::string_view reason) {
  // TRANSLATORS: {0} is the file left out of the merge, {1} why.
  return trf("Skipped {0}: {1}", {file, reason}) + "\n";
}

std::expected<void, CommandError> exportLedger(HostSession& session, const Arguments& arguments) {
  auto inputs = syncInputs(session);
  if (!inputs) return std::unexpected(inputs.error());
  const std::string& file = arguments.positionals().front();
  if (auto published = publish(session, inputs->stored, inputs->writer, file); !published) return published;
  const std::size_t count = recordCount(inputs->stored.synced.ledger);
  // TRANSLATORS: {0} is the number of records, {1} the file written, {2} this machine's writer id.
  session.out << trnf("Exported {0} record to {1} as {2}", "Exported {0} records to {1} as {2}", count,
                      {std::to_string(count), file, inputs->writer})
              << '\n';
  return {};
}

std::expected<void, CommandError> mergeLedger(HostSession& session, const Arguments& arguments) {
  const std::string& file = arguments.positionals().front();
  auto remote = readLedgerFile(file, file);
  if (!remote) return std::unexpected(remote.error());
  auto inputs = syncInputs(session);
  if (!inputs) return std::unexpected(inputs.error());
  if (remote->currency && *remote->currency != session.money.currencyCode()) {
    // TRANSLATORS: {0} is the file's currency code, {1} this ledger's; "sparefold currency set" is a command.
    return std::unexpected(CommandError::input(
        file, trf("holds amounts in {0} while this ledger is in {1}; give both machines the same currency first "
                  "(sparefold currency set); nothing was written",
                  {*remote->currency, session.money.currencyCode()})));
  }
  Merged merged =
      takeIn(session, *inputs, SyncedLedger::merge(inputs->stored.synced.ledger, std::move(remote->ledger)));
  if (!merged.changed) {
    if (auto written = publish(session, merged.state, inputs->writer, arguments.value("export")); !written)
      return written;
  } else {
    if (auto written = replaceMerged(session, *inputs, merged.next, merged.state); !written) return written;
    auto bytes = fileBytes(session, merged.state.synced.ledger);
    if (!bytes) return std::unexpected(bytes.error());
    if (auto exported = exportTo(arguments.value("export"), *bytes); !exported) return exported;
  }
  session.out << mergedSentence(file, merged.changed, merged.state.synced.ledger) << '\n';
  return {};
}

// What a look through the shared folder found: the ledger with every peer file taken in, and each
// Sparefold file there as merged or skipped.
struct FolderScan {
  SyncedLedger merged;
  std::vector<documents::SyncState::Peer> peers = {};
  std::vector<documents::SyncState::Skipped> skipped = {};
};

template <class Seen>
const Seen* seenAs(const std::vector<Seen>& seen, std::string_view file, std::string_view fingerprint) {
  auto found = std::ranges::find_if(
      seen, [&](const Seen& each) { return each.file == file && each.fingerprint == fingerprint; });
  return found == seen.end() ? nullptr : &*found;
}

std::optional<Instant> lastChange(const SyncedLedger& ledger) {
  std::optional<Instant> newest;
  auto see = [&](const auto& entries) {
    for (const auto& entry : entries) {
      if (!newest || entry.updatedAt > *newest) newest = entry.updatedAt;
    }
  };
  see(ledger.decisions);
  see(ledger.goals);
  see(ledger.allocations);
  see(ledger.plans);
  see(ledger.recurringRules);
  return newest;
}

std::int64_t recordsIn(const SyncedLedger& ledger) {
  return static_cast<std::int64_t>(ledger.decisions.size() + ledger.goals.size() + ledger.allocations.size() +
                                   ledger.plans.size() + ledger.recurringRules.size());
}

// The peer file `name`, taken into `scan` whole, or skipped with the reason; never in part.
void takeInPeer(const HostSession& session, const std::filesystem::path& path, const std::string& writer,
                const std::string& fingerprint, FolderScan& scan) {
  const std::string name = path.filename().string();
  auto skip = [&](std::string reason) {
    // TRANSLATORS: a warning: {0} is the file left out of the merge, {1} why (in English, as it is kept).
    std::cerr << "sparefold: " << trf("skipped {0}: {1}", {path.string(), reason}) << '\n';
    scan.skipped.push_back({.file = name, .reason = std::move(reason), .fingerprint = fingerprint});
  };
  std::optional<std::string> bytes = platform::readRegularFile(path);
  if (!bytes) return skip("cannot be read as a regular file");
  auto file = documents::SyncFile::read(*bytes);
  if (!file && file.error().codingPath == documents::SyncFile::formatKey) return skip(file.error().description);
  if (!file) return skip("damaged or partly written (" + file.error().message() + ")");
  if (file->currency && *file->currency != session.money.currencyCode())
    return skip(currencyMismatch(session, *file->currency));
  scan.peers.push_back({.file = name,
                        .writer = writer,
                        .lastChangeAt = lastChange(file->ledger),
                        .records = recordsIn(file->ledger),
                        .fingerprint = fingerprint});
  scan.merged = SyncedLedger::merge(std::move(scan.merged), std::move(file->ledger));
}

// The Sparefold files of the folder other than this machine's own, by name, with their fingerprints.
std::expected<std::vector<std::pair<std::filesystem::path, std::string>>, CommandError> peerFiles(
    const std::filesystem::path& folder, std::string_view writer) {
  std::error_code error;
  std::vector<std::pair<std::filesystem::path, std::string>> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    std::string name = entry.path().filename().string();
    if (!SyncFolder::writerOfFile(name) || name == SyncFolder::fileName(writer)) continue;
    if (auto fingerprint = SyncFolder::fingerprint(entry.path())) files.emplace_back(entry.path(), *fingerprint);
  }
  // TRANSLATORS: {} says why.
  if (error) return std::unexpected(CommandError::input(folder.string(), trf("cannot be read: {}", {error.message()})));
  std::ranges::sort(files);
  return files;
}

// Every peer file changed since it was last seen is read and merged; one seen unchanged is kept as it
// was seen, merged or skipped, without reading it again.
std::expected<FolderScan, CommandError> scanFolder(const HostSession& session, const SyncInputs& inputs) {
  const documents::SyncState& stored = inputs.stored;
  auto files = peerFiles(*stored.folder, inputs.writer);
  if (!files) return std::unexpected(files.error());
  FolderScan scan{.merged = stored.synced.ledger};
  for (const auto& [path, fingerprint] : *files) {
    std::string name = path.filename().string();
    if (const auto* peer = seenAs(stored.peers, name, fingerprint)) {
      scan.peers.push_back(*peer);
    } else if (const auto* skipped = seenAs(stored.skipped, name, fingerprint)) {
      scan.skipped.push_back(*skipped);
    } else {
      takeInPeer(session, path, *SyncFolder::writerOfFile(name), fingerprint, scan);
    }
  }
  return scan;
}

CommandError notJoined() {
  // TRANSLATORS: the name of the value refused, before its error.
  return CommandError::input(tr("shared folder"),
                             // TRANSLATORS: "sparefold sync folder DIR" is a command and stays as it is.
                             tr("none is joined (run \"sparefold sync folder DIR\" first)"));
}

std::expected<documents::SyncState, CommandError> joinedState(const HostSession& session) {
  auto stored = SyncFolder::readState(session.store);
  if (!stored) return std::unexpected(stored.error());
  if (!stored->folder) return std::unexpected(notJoined());
  return std::move(*stored);
}

// Whether a peer file has changed since `state` saw it: one written while this merge ran.
bool changedSince(const documents::SyncState& state, std::string_view writer) {
  auto files = peerFiles(*state.folder, writer);
  if (!files) return false;
  return std::ranges::any_of(*files, [&](const auto& file) {
    std::string name = file.first.filename().string();
    return !seenAs(state.peers, name, file.second) && !seenAs(state.skipped, name, file.second);
  });
}

// One merge of the folder: returns whether the ledger changed, and the state it left.
std::expected<std::pair<bool, documents::SyncState>, CommandError> mergeFolderOnce(const HostSession& session) {
  auto inputs = syncInputs(session);
  if (!inputs) return std::unexpected(inputs.error());
  if (!inputs->stored.folder) return std::unexpected(notJoined());
  auto scan = scanFolder(session, *inputs);
  if (!scan) return std::unexpected(scan.error());
  Merged merged = takeIn(session, *inputs, std::move(scan->merged));
  merged.state.lastMergeAt = session.now;
  merged.state.peers = std::move(scan->peers);
  merged.state.skipped = std::move(scan->skipped);
  if (merged.changed) {
    if (auto written = replaceMerged(session, *inputs, merged.next, merged.state); !written)
      return std::unexpected(written.error());
  } else if (auto written = publish(session, merged.state, inputs->writer, std::nullopt); !written) {
    return std::unexpected(written.error());
  }
  return std::pair{merged.changed, std::move(merged.state)};
}

std::expected<void, CommandError> syncNow(HostSession& session, const Arguments& arguments) {
  if (auto settle = arguments.value("settle")) {
    auto seconds = readCount("--settle", *settle);
    if (!seconds) return std::unexpected(seconds.error());
    // The engine writes a burst of files one by one: waiting for it to settle takes them in one merge.
    std::this_thread::sleep_for(std::chrono::seconds(*seconds));
  }
  bool changed = false;
  std::optional<documents::SyncState> state;
  // A file written while a merge ran is taken in by another before the command ends, since whatever
  // started this one may have taken that write for part of it.
  constexpr int mostRounds = 8;
  for (int round = 0; round < mostRounds && (!state || changedSince(*state, SyncWriter::id().value_or(""))); ++round) {
    auto merged = mergeFolderOnce(session);
    if (!merged) return std::unexpected(merged.error());
    changed = changed || merged->first;
    state = std::move(merged->second);
  }
  session.out << mergedSentence(*state->folder, changed, state->synced.ledger) << '\n';
  for (const auto& skipped : state->skipped) session.out << skippedLine(skipped.file, skipped.reason);
  return {};
}

std::expected<void, CommandError> joinFolder(HostSession& session, const Arguments& arguments) {
  bool off = arguments.flag("off");
  if (off == !arguments.positionals().empty())
    return std::unexpected(CommandError::usage(tr("sync folder: give either DIR or --off")));
  std::optional<std::filesystem::path> folder;
  if (!off) folder = arguments.positionals()[0];
  auto joined = SyncFolderChoice::choose(session, folder);
  if (!joined) return std::unexpected(joined.error());
  if (off) {
    // TRANSLATORS: {} is the folder left.
    session.out << (joined->left ? trf("Left the shared folder {}; this machine's file stays there for the others",
                                       {*joined->left})
                                 : std::string(tr("No shared folder was joined")))
                << '\n';
  } else {
    // TRANSLATORS: {0} is the folder joined, {1} the file this machine writes there; "sparefold sync now" is a
    // command and stays as it is.
    session.out << trf("Joined {0}: this machine writes {1} there after every change; \"sparefold sync now\" merges "
                       "the other machines' files",
                       {*joined->folder, joined->ownFile})
                << '\n';
    // TRANSLATORS: {} names the systemd unit that watches the folder (it is followed by ".path").
    if (joined->watchedBy)
      session.out << trf("Merged by itself as the other machines' files change ({}.path)", {*joined->watchedBy})
                  << '\n';
  }
  // The folder is joined either way; without its watch, merging waits for "sync now".
  if (joined->watchProblem) std::cerr << "sparefold: " << *joined->watchProblem << '\n';
  return {};
}

std::string shownTime(const HostSession& session, std::optional<Instant> at) {
  // TRANSLATORS: when a folder or a peer's file was never merged or changed.
  if (!at) return tr("never");
  return absl::FormatTime("%Y-%m-%d %H:%M", at->toTime(), session.calendar.timeZone);
}

void printStatusJson(const HostSession& session, const documents::SyncState& state, std::string_view writer) {
  json::Writer out;
  out.object()
      .field("folder", *state.folder)
      .field("writer", std::string(writer))
      .field("file", SyncFolder::fileName(writer))
      .field("lastMergeAt", state.lastMergeAt)
      .field("peers", std::vector<ShownPeer>(state.peers.begin(), state.peers.end()))
      .field("skipped", std::vector<ShownSkip>(state.skipped.begin(), state.skipped.end()));
  session.out << std::move(out).finish().value_or("null") << '\n';
}

std::expected<void, CommandError> syncStatus(HostSession& session, const Arguments&) {
  auto state = joinedState(session);
  if (!state) return std::unexpected(state.error());
  std::string writer = SyncWriter::id().value_or("");
  if (session.json) {
    printStatusJson(session, *state, writer);
    return {};
  }
  // TRANSLATORS: {0} is the shared folder, {1} the file this machine writes there.
  session.out << trf("Shared folder: {0} (this machine writes {1})", {*state->folder, SyncFolder::fileName(writer)})
              << '\n'
              // TRANSLATORS: {} is when (YYYY-MM-DD HH:MM), or "never".
              << trf("Last merged: {}", {shownTime(session, state->lastMergeAt)}) << '\n';
  if (state->peers.empty()) session.out << tr("No other machine's file merged yet") << '\n';
  for (const auto& peer : state->peers) {
    const auto records = static_cast<unsigned long>(peer.records);
    // TRANSLATORS: {0} is the other machine's writer id, {1} when its file last changed (YYYY-MM-DD HH:MM, or
    // "never"), {2} the number of records in it, {3} its file name.
    session.out << trnf("Peer {0}: last change {1}, {2} record ({3})", "Peer {0}: last change {1}, {2} records ({3})",
                        records,
                        {peer.writer, shownTime(session, peer.lastChangeAt), std::to_string(peer.records), peer.file})
                << '\n';
  }
  for (const auto& skipped : state->skipped) session.out << skippedLine(skipped.file, skipped.reason);
  return {};
}

}  // namespace

void addSyncCommands(CommandRegistry& registry) {
  registry.add({.name = "sync export",
                .synopsis = "FILE",
                .summary = translation::translatable("write this device's synced ledger to FILE"),
                .details = translation::translatable(
                    "Stamps the records changed since the last sync with now and this device, and writes the\n"
                    "synced ledger to FILE (written whole, or not at all). Put FILE in a folder the other machine\n"
                    "sees (Syncthing, Nextcloud, a USB stick) and run \"sparefold sync merge FILE\" there.\n"
                    "The ledger as last synced is kept in \"sync.json\" in the data folder. The writer is this\n"
                    "machine and user: a keyed hash of the machine id and the user id, never the machine id."),
                .minimumPositionals = 1,
                .maximumPositionals = 1,
                .run = exportLedger});
  registry.add({.name = "sync merge",
                .synopsis = "FILE [--export OUT]",
                .summary = translation::translatable("merge another device's synced ledger from FILE into this one"),
                .details = translation::translatable(
                    "Each record takes the copy written last (of two written at the same moment, the one whose\n"
                    "writer id sorts later). The merged records replace the ledger, and the merged synced ledger\n"
                    "becomes this device's sync state (\"sparefold undo\" takes back both).\n"
                    "--export OUT also writes it to OUT for the other devices. A FILE that does not read whole,\n"
                    "or whose envelope holds another record than its id names or a record already given, is\n"
                    "refused and nothing is written."),
                .options = {{.name = "export"}},
                .minimumPositionals = 1,
                .maximumPositionals = 1,
                .run = mergeLedger});
  registry.add({.name = "sync folder",
                .synopsis = "DIR | --off",
                .summary = translation::translatable("join a shared folder kept in step by a sync engine, or leave it"),
                .details = translation::translatable(
                    "DIR is a folder a sync engine keeps the same on the user's machines (Syncthing, Nextcloud's\n"
                    "client, a network share). From then on every change of the ledger rewrites this machine's\n"
                    "file there, \"<writer id>.sparefold-sync.json\" (written whole, or not at all), and\n"
                    "\"sparefold sync now\" merges every other machine's file into this ledger. No two machines\n"
                    "write the same file. The folder is kept in \"sync.json\". Joining also starts a systemd\n"
                    "user path unit, \"com.sparefold.<tag>.sync.path\", that runs \"sparefold sync now --settle 1\"\n"
                    "whenever a file there changes (a burst of files is one merge); without a user service\n"
                    "manager the folder is joined all the same and \"sync now\" merges by hand. --off leaves it:\n"
                    "the watch is stopped and removed, this machine's file stays there, and nothing is merged\n"
                    "or written there any more."),
                .options = {{.name = "off", .takesValue = false}},
                .minimumPositionals = 0,
                .maximumPositionals = 1,
                .run = joinFolder});
  registry.add(
      {.name = "sync now",
       .synopsis = "[--settle SECONDS]",
       .summary = translation::translatable("write this machine's file in the shared folder and merge the others'"),
       .details = translation::translatable(
           "Merges every other machine's Sparefold file in the shared folder, and the sync engines'\n"
           "conflict copies of them (\".sync-conflict-\", \"(conflicted copy\"), which are then left\n"
           "alone, into this ledger, as \"sync merge\" does, then rewrites this machine's file. A file\n"
           "that is damaged, partly written, in another currency or written by a newer Sparefold is\n"
           "skipped whole with one line saying why (here, on stderr and in \"sync status\") and tried\n"
           "again once it changes; a file unchanged since it was last merged is not read again. Files\n"
           "that are not Sparefold's are ignored. A file changed while the merge ran is merged before\n"
           "the command ends. --settle SECONDS waits first, so that a burst of files is one merge."),
       .options = {{.name = "settle"}},
       .minimumPositionals = 0,
       .maximumPositionals = 0,
       .run = syncNow});
  registry.add({.name = "sync status",
                .summary = translation::translatable(
                    "the shared folder, the other machines seen there and when this one last merged"),
                .details = translation::translatable(
                    "Lists each other machine's file merged (its writer id, the last change it holds and how\n"
                    "many records) and each file skipped with its reason. --json gives {{\"folder\", \"writer\",\n"
                    "\"file\", \"lastMergeAt\", \"peers\": [{{\"file\", \"writer\", \"lastChangeAt\", \"records\"}}],\n"
                    "\"skipped\": [{{\"file\", \"reason\"}}]}}, times in seconds since 2001-01-01 UTC."),
                .run = syncStatus});
}

}  // namespace sparefold::host
