/*
 * Names and recognises the per-writer ledger files in a shared folder, and reads, encodes and
 * publishes the sync state kept beside the ledger. Publishing loads the stored state, stamps the
 * ledger's current records into it, writes the state back if it differs, and then brings this
 * machine's file in the folder up to date. Reading peer files and merging them happens in the sync
 * commands, which use the name and fingerprint checks here to pick the files worth reading.
 * Failures come back as a CommandError naming the file or value concerned.
 */
#include "sparefold/host/SyncFolder.h"

#include <sys/stat.h>

#include <system_error>

#include "sparefold/documents/SyncFile.h"
#include "sparefold/host/AtomicFile.h"
#include "sparefold/host/SyncWriter.h"
#include "sparefold/platform/RegularFile.h"
#include "sparefold/translation/Text.h"

namespace sparefold::host {
namespace {

constexpr std::string_view fileMark = ".sparefold-sync";
constexpr std::string_view jsonSuffix = ".json";

bool isConflictCopy(std::string_view rest) {
  return rest.find(".sync-conflict-") != std::string_view::npos ||
         rest.find("(conflicted copy") != std::string_view::npos;
}

}  // namespace

std::string SyncFolder::fileName(std::string_view writer) { return std::string(writer) + std::string(fileSuffix); }

// Gives the text before the mark, so "ab12.sparefold-sync.json" and "ab12.sparefold-sync
// (conflicted copy 2).json" both yield "ab12". A conflict copy of this machine's own file
// therefore still counts as a peer file, because the folder scan leaves out only the exact own
// name.
std::optional<std::string> SyncFolder::writerOfFile(std::string_view name) {
  // Hidden files are the engines' and our own temporaries, never a finished file.
  if (name.empty() || name.front() == '.' || !name.ends_with(jsonSuffix)) return std::nullopt;
  std::size_t mark = name.find(fileMark);
  if (mark == 0 || mark == std::string_view::npos) return std::nullopt;
  std::string_view rest = name.substr(mark + fileMark.size());
  if (rest != jsonSuffix && !isConflictCopy(rest)) return std::nullopt;
  return std::string(name.substr(0, mark));
}

// Built from metadata without reading the content: 120 bytes, modified at 50 s and 7 ns, inode 9
// gives "120:50.7:9". The inode makes a file replaced by renaming another over it look new even at
// equal size and time. A path with no fingerprint is left out of the scan.
std::optional<std::string> SyncFolder::fingerprint(const std::filesystem::path& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  return std::to_string(status.st_size) + ":" + std::to_string(status.st_mtim.tv_sec) + "." +
         std::to_string(status.st_mtim.tv_nsec) + ":" + std::to_string(status.st_ino);
}

SyncedLedger::State SyncFolder::recordsOf(const documents::PersistedState& state) {
  return {.decisions = state.decisions,
          .goals = state.goals,
          .allocations = state.allocations,
          .plans = state.plans,
          .recurringRules = state.recurringRules};
}

std::expected<documents::SyncState, CommandError> SyncFolder::readState(const LedgerStore& store) {
  std::filesystem::path path = store.folder() / documents::SyncState::fileName;
  std::error_code error;
  // A missing state file is not an error; it reads as a default state.
  if (!std::filesystem::exists(path, error)) return documents::SyncState{};
  std::optional<std::string> bytes = platform::readRegularFile(path);
  if (!bytes) {
    return std::unexpected(CommandError::input(
        documents::SyncState::fileName, translation::tr("cannot be read as a regular file; nothing was written")));
  }
  auto state = documents::SyncState::read(*bytes);
  if (!state) {
    return std::unexpected(CommandError::input(
        documents::SyncState::fileName,
        translation::trf("is not a synced ledger ({}); nothing was written", {state.error().message()})));
  }
  return std::move(*state);
}

std::expected<std::string, CommandError> SyncFolder::stateBytes(const HostSession& session,
                                                                const documents::SyncState& state) {
  auto bytes = documents::SyncState::write(state, session.money.currencyCode());
  if (!bytes) {
    return std::unexpected(CommandError::input(documents::SyncState::fileName,
                                               translation::trf("cannot be written: {}", {bytes.error().description})));
  }
  return std::move(*bytes);
}

std::expected<void, CommandError> SyncFolder::writeOwnFile(const HostSession& session,
                                                           const documents::SyncState& state, std::string_view writer) {
  if (!state.folder) return {};
  auto bytes = documents::SyncFile::write(state.synced.ledger, session.money.currencyCode());
  if (!bytes) {
    return std::unexpected(
        CommandError::input(fileName(writer), translation::trf("cannot be written: {}", {bytes.error().description})));
  }
  std::filesystem::path path = std::filesystem::path(*state.folder) / fileName(writer);
  // An unchanged file is left as it is: rewriting it would only make the other machines merge it again.
  if (platform::readRegularFile(path) == *bytes) return {};
  // Also reached when the file is missing or unreadable, since an empty optional never equals the
  // bytes.
  if (auto written = AtomicFile::write(path, *bytes); !written)
    return std::unexpected(CommandError::input(path.string(), written.error()));
  return {};
}

std::expected<void, CommandError> SyncFolder::publish(const HostSession& session,
                                                      const documents::PersistedState& state) {
  auto stored = readState(session.store);
  if (!stored) return std::unexpected(stored.error());
  if (!stored->folder) return {};
  auto writer = SyncWriter::id();
  if (!writer) return std::unexpected(CommandError::input("writer id", writer.error()));
  // Stamping works on a copy, so that the stored state remains for the comparison below.
  documents::SyncState next = *stored;
  next.synced.ledger = std::move(next.synced.ledger).stamped(recordsOf(state), session.now, *writer);
  next.synced.currency = session.money.currencyCode();
  if (next != *stored) {
    auto bytes = stateBytes(session, next);
    if (!bytes) return std::unexpected(bytes.error());
    if (auto written = session.store.write(documents::SyncState::fileName, *bytes); !written) return written;
  }
  // Runs even when the state is unchanged, so a file deleted from the folder, or one whose write
  // failed after the state was saved, is written by the next publish.
  return writeOwnFile(session, next, *writer);
}

}  // namespace sparefold::host
