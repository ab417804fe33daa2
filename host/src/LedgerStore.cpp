#include "sparefold/host/LedgerStore.h"

#include <absl/time/clock.h>
#include <absl/time/time.h>

#include <algorithm>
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

// A document that does not read whole: why, and whether it is in either form the widgets read (so
// that they show part of it).
struct Refusal {
  std::string why;
  bool inEitherForm = false;
};

Refusal notWhole(const DecodeError& error) {
  return Refusal{.why = "its " + error.codingPath + " cannot be read (" + error.description + ")",
                 .inEitherForm = true};
}

// The form is told as the widgets tell it: the native form when its decisions read, else the host
// form when it is recognised; either must then read whole.
std::expected<LedgerStore::Document, Refusal> wholeDocument(std::string bytes) {
  json::Parser parser;
  auto document = parser.parse(bytes);
  if (!document) return std::unexpected(Refusal{.why = "is not JSON"});
  if (json::Codec<documents::PersistedState>::decode(*document)) {
    auto whole = documents::PersistedState::wholeFromNative(*document);
    if (!whole) return std::unexpected(notWhole(whole.error()));
    return LedgerStore::Document{.bytes = std::move(bytes),
                                 .state = std::move(*whole),
                                 .keptKeys = documents::KeptKeys::ofNative(*document),
                                 .hostForm = false};
  }
  if (!documents::KotlinStateBridge::recognises(*document))
    return std::unexpected(Refusal{.why = "is a ledger in neither the native nor the host form"});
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
  std::string note = std::string(documentName) + " does not read whole: " + refusal.why + "; ";
  if (count == 0) return note + "values it could not read are shown as stand-ins";
  return note + std::to_string(count) + (count == 1 ? " record is" : " records are") + " left out of what is shown";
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
  auto whole = wholeDocument(std::move(bytes));
  if (!whole) return std::unexpected(unreadable(whole.error().why));
  return std::move(*whole);
}

std::expected<LedgerStore::Shown, CommandError> LedgerStore::readToShow() const {
  std::error_code error;
  if (!std::filesystem::exists(documentPath(), error)) return Shown{};
  std::optional<std::string> bytes = platform::readRegularFile(documentPath());
  if (!bytes) return std::unexpected(unreadable("cannot be read as a regular file"));
  auto whole = wholeDocument(*bytes);
  if (whole) return Shown{.state = std::move(whole->state)};
  if (!whole.error().inEitherForm) return std::unexpected(unreadable(whole.error().why));
  documents::PersistedState shown = documents::StateDocument::decode(*bytes);
  std::size_t count = leftOut(*bytes, shown);
  return Shown{.state = std::move(shown), .partial = partialNote(whole.error(), count)};
}

std::expected<void, CommandError> LedgerStore::replace(const Document& current,
                                                       const documents::PersistedState& next) const {
  auto encoded = current.keptKeys.encode(next);
  if (!encoded)
    return std::unexpected(CommandError::input(documentName, "cannot be written: " + encoded.error().description));
  if (current.bytes) {
    if (current.hostForm) {
      if (auto kept = write(hostFormCopyName(), *current.bytes); !kept) return kept;
    }
    if (auto kept = write(previousFileName, *current.bytes); !kept) return kept;
  }
  return write(documentName, *encoded);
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
