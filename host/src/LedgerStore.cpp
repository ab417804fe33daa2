#include "sparefold/host/LedgerStore.h"

#include <absl/time/clock.h>
#include <absl/time/time.h>
#include <sodium.h>

#include <algorithm>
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
#include "sparefold/translation/Text.h"

namespace sparefold::host {

using documents::UndoStep;

namespace {

constexpr std::string_view documentName = documents::StateDocument::fileName;

CommandError unreadable(std::string_view why) {
  return CommandError::input(documentName, std::string(why) + "; nothing was written");
}

// A document that does not read whole: why, and whether it is in either form the widgets read (so
// that they show part of it).
struct Refusal {
  std::string why;
  bool inEitherForm = false;
};

Refusal notWhole(const DecodeError& error) {
  // TRANSLATORS: why the ledger does not read: {0} is the place in the document (a JSON path), {1} what is wrong.
  return Refusal{.why = translation::trf("its {0} cannot be read ({1})", {error.codingPath, error.description}),
                 .inEitherForm = true};
}

// The form is told as the widgets tell it: the native form when its decisions read, else the host
// form when it is recognised; either must then read whole.
std::expected<LedgerStore::Document, Refusal> wholeDocument(std::string bytes) {
  json::Parser parser;
  auto document = parser.parse(bytes);
  if (!document) return std::unexpected(Refusal{.why = translation::tr("is not JSON")});
  // Most documents are native and whole: they are decoded once. Only one that is not whole is decoded
  // again, leniently, to tell a native document with a damaged record from one in the host form.
  auto native = documents::PersistedState::wholeFromNative(*document);
  if (native) {
    return LedgerStore::Document{.bytes = std::move(bytes),
                                 .state = std::move(*native),
                                 .keptKeys = documents::KeptKeys::ofNative(*document),
                                 .hostForm = false};
  }
  if (json::Codec<documents::PersistedState>::decode(*document)) return std::unexpected(notWhole(native.error()));
  if (!documents::KotlinStateBridge::recognises(*document))
    return std::unexpected(Refusal{.why = translation::tr("is a ledger in neither the native nor the host form")});
  auto whole = documents::KotlinStateBridge::wholeState(*document);
  if (!whole) return std::unexpected(notWhole(whole.error()));
  return LedgerStore::Document{.bytes = std::move(bytes),
                               .state = std::move(*whole),
                               .keptKeys = documents::KeptKeys::ofHost(*document),
                               .hostForm = true};
}

// How many elements the document's list under `key` holds; 0 when there is none, 1 for a value that
// is not a list.
std::size_t storedCount(const json::Value& document, std::string_view key) {
  auto fields = document.fields();
  if (!fields) return 0;
  for (json::Field field : *fields) {
    if (field.key != key) continue;
    if (field.value.kind() == json::Value::Kind::null) return 0;
    auto elements = field.value.elements();
    return elements ? elements->size() : 1;
  }
  return 0;
}

// How many of the document's records the widgets' reading of it left out.
std::size_t leftOut(std::string_view bytes, const documents::PersistedState& shown) {
  json::Parser parser;
  auto document = parser.parse(bytes);
  if (!document) return 0;
  const std::array<std::pair<std::string_view, std::size_t>, 6> lists{{
      {"decisions", shown.decisions.size()},
      {"reminderSchedule", shown.reminderSchedule ? 1U : 0U},
      {"goals", shown.goals.size()},
      {"allocations", shown.allocations.size()},
      {"plans", shown.plans.size()},
      {"recurringRules", shown.recurringRules.size()},
  }};
  std::size_t count = 0;
  for (const auto& [key, read] : lists)
    count += storedCount(*document, key) - std::min(read, storedCount(*document, key));
  return count;
}

std::string partialNote(const Refusal& refusal, std::size_t count) {
  // TRANSLATORS: a warning: {0} is the ledger's file name, {1} why it does not read whole.
  if (count == 0)
    return translation::trf("{0} does not read whole: {1}; values it could not read are shown as stand-ins",
                            {documentName, refusal.why});
  // TRANSLATORS: a warning: {0} is the ledger's file name, {1} why it does not read whole, {2} the number of
  // records left out.
  return translation::trnf("{0} does not read whole: {1}; {2} record is left out of what is shown",
                           "{0} does not read whole: {1}; {2} records are left out of what is shown", count,
                           {documentName, refusal.why, std::to_string(count)});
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
  if (!bytes) return std::unexpected(unreadable(translation::tr("cannot be read as a regular file")));
  return decode(std::move(*bytes));
}

std::expected<LedgerStore::Document, CommandError> LedgerStore::decode(std::string bytes) {
  auto whole = wholeDocument(std::move(bytes));
  if (!whole) return std::unexpected(unreadable(whole.error().why));
  return std::move(*whole);
}

std::expected<LedgerStore::Shown, CommandError> LedgerStore::readToShow() const {
  std::error_code error;
  if (!std::filesystem::exists(documentPath(), error)) return Shown{};
  std::optional<std::string> bytes = platform::readRegularFile(documentPath());
  if (!bytes) return std::unexpected(unreadable(translation::tr("cannot be read as a regular file")));
  auto whole = wholeDocument(*bytes);
  if (whole) return Shown{.state = std::move(whole->state)};
  if (!whole.error().inEitherForm) return std::unexpected(unreadable(whole.error().why));
  documents::PersistedState shown = documents::StateDocument::decode(*bytes);
  std::size_t count = leftOut(*bytes, shown);
  return Shown{.state = std::move(shown), .partial = partialNote(whole.error(), count)};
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
  auto encoded = current.keptKeys.encode(next);
  if (!encoded)
    return std::unexpected(
        CommandError::input(documentName, translation::trf("cannot be written: {}", {encoded.error().description})));
  // What every command reads must read back whole, or this change would make the ledger unreadable.
  auto readBack = decode(*encoded);
  if (!readBack || readBack->hostForm || readBack->state != next) {
    return std::unexpected(CommandError::input(
        documentName, translation::tr("the change would not read back whole; nothing was written")));
  }
  std::error_code error;
  if (current.bytes && current.hostForm) {
    if (auto kept = write(hostFormCopyName(), *current.bytes); !kept) return kept;
  }
  UndoStep pending{.undoes = fingerprint(*encoded), .before = {}, .written = {}};
  for (const FileChange& file : alongside) pending.written.emplace(file.name, file.bytes);
  if (current.bytes) {
    pending.before.emplace(documentName, *current.bytes);
    for (const FileChange& file : alongside) {
      std::filesystem::path path = folder_ / file.name;
      std::optional<std::string> before = storedBytes(path);
      if (!before && std::filesystem::exists(path, error)) {
        return std::unexpected(CommandError::input(file.name, translation::tr("cannot be read; nothing was written")));
      }
      pending.before.emplace(file.name, std::move(before));
    }
  }
  return publish(pending, *encoded);
}

std::string LedgerStore::hostFormCopyName() const {
  const std::string stamped =
      std::string(hostFormFileName) + "." + absl::FormatTime("%Y%m%dT%H%M%SZ", absl::Now(), absl::UTCTimeZone());
  std::string name = stamped;
  std::error_code error;
  for (int taken = 2; std::filesystem::exists(folder_ / name, error); ++taken) {
    name = stamped + "-" + std::to_string(taken);
  }
  return name;
}

std::expected<documents::PersistedState, CommandError> LedgerStore::restorePrevious() const {
  std::optional<std::string> stepBytes = storedBytes(folder_ / UndoStep::fileName);
  if (!stepBytes) return std::unexpected(CommandError::input("undo", translation::tr("there is no change to undo")));
  std::optional<UndoStep> step = UndoStep::parse(*stepBytes);
  auto restored = step ? step->before.find(documentName) : UndoStep::Files::iterator{};
  if (!step || restored == step->before.end() || !restored->second) {
    return std::unexpected(
        CommandError::input(UndoStep::fileName, translation::tr("cannot be read; nothing was written")));
  }
  std::optional<std::string> current = storedBytes(documentPath());
  if (!current || fingerprint(*current) != step->undoes) {
    return std::unexpected(CommandError::input(
        "undo",
        translation::tr(
            "the ledger was replaced since sparefold's last change, which is no longer undone; nothing was written")));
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

bool LedgerStore::keepsUndoStep() const {
  std::error_code error;
  return std::filesystem::exists(folder_ / UndoStep::fileName, error);
}

std::expected<void, CommandError> LedgerStore::publish(const UndoStep& pending, std::string_view document) const {
  auto step = pending.encode();
  if (!step) {
    return std::unexpected(CommandError::input(UndoStep::pendingFileName,
                                               translation::trf("cannot be written: {}", {step.error().description})));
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
