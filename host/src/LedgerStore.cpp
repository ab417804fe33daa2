#include "sparefold/host/LedgerStore.h"

#include <sodium.h>

#include <array>
#include <chrono>
#include <system_error>

#include "sparefold/documents/KotlinStateBridge.h"
#include "sparefold/documents/StateDocument.h"
#include "sparefold/host/AtomicFile.h"
#include "sparefold/json/Parser.h"
#include "sparefold/json/Value.h"
#include "sparefold/json/Writer.h"
#include "sparefold/platform/RegularFile.h"

namespace sparefold::host {

using documents::UndoStep;

namespace {

constexpr std::string_view documentName = documents::StateDocument::fileName;

CommandError unreadable(std::string_view why) {
  return CommandError::input(documentName, std::string(why) + "; nothing was written");
}

// How many elements the document's list under `key` holds; 0 when there is none.
std::size_t storedCount(const json::Value& document, std::string_view key) {
  auto fields = document.fields();
  if (!fields) return 0;
  for (json::Field field : *fields) {
    if (field.key != key) continue;
    if (field.value.kind() == json::Value::Kind::null) return 0;
    auto elements = field.value.elements();
    if (elements) return elements->size();
    auto entries = field.value.fields();
    if (!entries) return 1;
    std::size_t count = 0;
    for ([[maybe_unused]] json::Field entry : *entries) ++count;
    return count;
  }
  return 0;
}

// The native reader drops a list it cannot read rather than fail; the writer must not, or the next
// change would erase it.
std::optional<std::string_view> droppedList(const json::Value& document, const documents::PersistedState& state) {
  const std::array<std::pair<std::string_view, std::size_t>, 5> lists{{
      {"goals", state.goals.size()},
      {"allocations", state.allocations.size()},
      {"plans", state.plans.size()},
      {"recurringRules", state.recurringRules.size()},
      {"lastGeneratedKeys", state.lastGeneratedKeys.size()},
  }};
  for (const auto& [key, count] : lists) {
    if (storedCount(document, key) != count) return key;
  }
  return std::nullopt;
}

// Temporary files of a writer this long gone are left over from one that was killed.
constexpr std::chrono::seconds staleAfter = std::chrono::minutes(1);

// The fingerprint an undo step names its document by: the BLAKE2b-256 of its bytes, in hex.
std::string fingerprint(std::string_view bytes) {
  [[maybe_unused]] static const bool ready = sodium_init() >= 0;
  std::array<unsigned char, crypto_generichash_BYTES> hash{};
  crypto_generichash(hash.data(), hash.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                     nullptr, 0);
  std::string hex(hash.size() * 2 + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), hash.data(), hash.size());
  hex.pop_back();
  return hex;
}

// A file's bytes; nothing when it is missing or not a regular file that reads.
std::optional<std::string> storedBytes(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return std::nullopt;
  return platform::readRegularFile(path);
}

}  // namespace

std::filesystem::path LedgerStore::documentPath() const { return folder_ / documentName; }

std::expected<LedgerStore::Document, CommandError> LedgerStore::read() const {
  std::error_code error;
  if (!std::filesystem::exists(documentPath(), error)) return Document{};
  std::optional<std::string> bytes = platform::readRegularFile(documentPath());
  if (!bytes) return std::unexpected(unreadable("cannot be read as a regular file"));
  return decode(std::move(*bytes));
}

std::expected<LedgerStore::Document, CommandError> LedgerStore::decode(std::string bytes) {
  json::Parser parser;
  auto document = parser.parse(bytes);
  if (!document) return std::unexpected(unreadable("is not JSON"));
  if (auto native = json::Codec<documents::PersistedState>::decode(*document)) {
    if (auto dropped = droppedList(*document, *native)) {
      return std::unexpected(unreadable("its \"" + std::string(*dropped) + "\" cannot all be read"));
    }
    return Document{.bytes = std::move(bytes), .state = std::move(*native), .hostForm = false};
  }
  std::optional<documents::PersistedState> host = documents::KotlinStateBridge::state(*document);
  if (!host) return std::unexpected(unreadable("is a ledger in neither the native nor the host form"));
  return Document{.bytes = std::move(bytes), .state = std::move(*host), .hostForm = true};
}

std::expected<FolderLock, CommandError> LedgerStore::lockForChange() const {
  auto lock = FolderLock::acquire(folder_);
  if (!lock) return std::unexpected(CommandError::input(FolderLock::fileName, lock.error()));
  AtomicFile::removeStaleTemporaries(folder_, staleAfter);
  // A document kept elsewhere through a link is written in its own folder, and leaves its temporaries there.
  std::filesystem::path documentFolder = AtomicFile::target(documentPath()).parent_path();
  if (documentFolder != folder_) AtomicFile::removeStaleTemporaries(documentFolder, staleAfter);
  std::optional<std::string> pendingBytes = storedBytes(folder_ / UndoStep::pendingFileName);
  if (!pendingBytes) return std::move(*lock);
  // Written whole or not at all, a pending step that does not read is no step; one whose document is
  // in place belongs to a change cut short before it was finished, which is finished now.
  std::optional<UndoStep> pending = UndoStep::parse(*pendingBytes);
  std::optional<std::string> document = storedBytes(documentPath());
  bool published = pending && document && fingerprint(*document) == pending->undoes;
  auto settled = published ? finish(*pending) : remove(UndoStep::pendingFileName);
  if (!settled) return std::unexpected(settled.error());
  return std::move(*lock);
}

std::expected<void, CommandError> LedgerStore::replace(const Document& current, const documents::PersistedState& next,
                                                       std::span<const FileChange> alongside) const {
  auto encoded = json::encode(next);
  if (!encoded)
    return std::unexpected(CommandError::input(documentName, "cannot be written: " + encoded.error().description));
  // What every command reads must read back whole, or this change would make the ledger unreadable.
  auto readBack = decode(*encoded);
  if (!readBack || readBack->hostForm || readBack->state != next) {
    return std::unexpected(
        CommandError::input(documentName, "the change would not read back whole; nothing was written"));
  }
  std::error_code error;
  if (current.bytes && current.hostForm && !std::filesystem::exists(folder_ / hostFormFileName, error)) {
    if (auto kept = write(hostFormFileName, *current.bytes); !kept) return kept;
  }
  UndoStep pending{.undoes = fingerprint(*encoded), .before = {}, .written = {}};
  for (const FileChange& file : alongside) pending.written.emplace(file.name, file.bytes);
  if (current.bytes) {
    pending.before.emplace(documentName, *current.bytes);
    for (const FileChange& file : alongside) {
      std::filesystem::path path = folder_ / file.name;
      std::optional<std::string> before = storedBytes(path);
      if (!before && std::filesystem::exists(path, error)) {
        return std::unexpected(CommandError::input(file.name, "cannot be read; nothing was written"));
      }
      pending.before.emplace(file.name, std::move(before));
    }
  }
  return publish(pending, *encoded);
}

std::expected<documents::PersistedState, CommandError> LedgerStore::restorePrevious() const {
  std::optional<std::string> stepBytes = storedBytes(folder_ / UndoStep::fileName);
  if (!stepBytes) return std::unexpected(CommandError::input("undo", "there is no change to undo"));
  std::optional<UndoStep> step = UndoStep::parse(*stepBytes);
  auto restored = step ? step->before.find(documentName) : UndoStep::Files::iterator{};
  if (!step || restored == step->before.end() || !restored->second) {
    return std::unexpected(CommandError::input(UndoStep::fileName, "cannot be read; nothing was written"));
  }
  std::optional<std::string> current = storedBytes(documentPath());
  if (!current || fingerprint(*current) != step->undoes) {
    return std::unexpected(CommandError::input(
        "undo",
        "the ledger was replaced since sparefold's last change, which is no longer undone; nothing was written"));
  }
  std::string bytes = std::move(*restored->second);
  step->before.erase(restored);
  auto document = decode(bytes);
  if (!document) return std::unexpected(document.error());
  // Undone, the change leaves no step behind: one change can be undone, not the one before it.
  UndoStep pending{.undoes = fingerprint(bytes), .before = {}, .written = std::move(step->before)};
  if (auto published = publish(pending, bytes); !published) return std::unexpected(published.error());
  return std::move(document->state);
}

std::expected<void, CommandError> LedgerStore::publish(const UndoStep& pending, std::string_view document) const {
  auto step = pending.encode();
  if (!step) {
    return std::unexpected(
        CommandError::input(UndoStep::pendingFileName, "cannot be written: " + step.error().description));
  }
  // The step waits beside the old document until the new one is in place; only then does it replace
  // the last step, so a write that fails (a full disk) costs neither.
  if (auto kept = write(UndoStep::pendingFileName, *step); !kept) return kept;
  if (auto written = write(documentName, document); !written) {
    static_cast<void>(remove(UndoStep::pendingFileName));
    return written;
  }
  return finish(pending);
}

std::expected<void, CommandError> LedgerStore::finish(const UndoStep& pending) const {
  for (const auto& [name, bytes] : pending.written) {
    auto written = bytes ? write(name, *bytes) : remove(name);
    if (!written) return written;
  }
  if (pending.before.empty()) {
    if (auto removed = remove(UndoStep::fileName); !removed) return removed;
    return remove(UndoStep::pendingFileName);
  }
  auto renamed = AtomicFile::rename(folder_ / UndoStep::pendingFileName, folder_ / UndoStep::fileName);
  if (!renamed) return std::unexpected(CommandError::input(UndoStep::fileName, renamed.error()));
  return {};
}

std::expected<void, CommandError> LedgerStore::remove(std::string_view fileName) const {
  auto removed = AtomicFile::remove(folder_ / fileName);
  if (!removed) return std::unexpected(CommandError::input(fileName, removed.error()));
  return {};
}

std::expected<void, CommandError> LedgerStore::write(std::string_view fileName, std::string_view bytes) const {
  auto written = AtomicFile::write(folder_ / fileName, bytes);
  if (!written) return std::unexpected(CommandError::input(fileName, written.error()));
  return {};
}

}  // namespace sparefold::host
