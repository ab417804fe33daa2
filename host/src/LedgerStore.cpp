#include "sparefold/host/LedgerStore.h"

#include <array>
#include <system_error>

#include "sparefold/documents/KotlinStateBridge.h"
#include "sparefold/documents/StateDocument.h"
#include "sparefold/host/AtomicFile.h"
#include "sparefold/json/Parser.h"
#include "sparefold/json/Value.h"
#include "sparefold/json/Writer.h"
#include "sparefold/platform/RegularFile.h"

namespace sparefold::host {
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

std::expected<void, CommandError> LedgerStore::replace(const Document& current,
                                                       const documents::PersistedState& next) const {
  auto encoded = json::encode(next);
  if (!encoded)
    return std::unexpected(CommandError::input(documentName, "cannot be written: " + encoded.error().description));
  // What every command reads must read back whole, or this change would make the ledger unreadable.
  auto readBack = decode(*encoded);
  if (!readBack || readBack->hostForm || readBack->state != next) {
    return std::unexpected(
        CommandError::input(documentName, "the change would not read back whole; nothing was written"));
  }
  if (current.bytes) {
    std::error_code error;
    if (current.hostForm && !std::filesystem::exists(folder_ / hostFormFileName, error)) {
      if (auto kept = write(hostFormFileName, *current.bytes); !kept) return kept;
    }
    if (auto kept = write(previousFileName, *current.bytes); !kept) return kept;
  }
  return write(documentName, *encoded);
}

std::expected<documents::PersistedState, CommandError> LedgerStore::restorePrevious() const {
  std::filesystem::path previous = folder_ / previousFileName;
  std::error_code error;
  if (!std::filesystem::exists(previous, error))
    return std::unexpected(CommandError::input("undo", "there is no change to undo"));
  std::optional<std::string> bytes = platform::readRegularFile(previous);
  if (!bytes) return std::unexpected(CommandError::input(previousFileName, "cannot be read; nothing was written"));
  auto document = decode(*bytes);
  if (!document) return std::unexpected(document.error());
  if (auto written = write(documentName, *bytes); !written) return std::unexpected(written.error());
  if (!std::filesystem::remove(previous, error) && error) {
    return std::unexpected(CommandError::input(previousFileName, "cannot be removed: " + error.message()));
  }
  return std::move(document->state);
}

std::expected<void, CommandError> LedgerStore::write(std::string_view fileName, std::string_view bytes) const {
  auto written = AtomicFile::write(folder_ / fileName, bytes);
  if (!written) return std::unexpected(CommandError::input(fileName, written.error()));
  return {};
}

}  // namespace sparefold::host
