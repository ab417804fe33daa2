#include "sparefold/documents/SyncFile.h"

#include <set>
#include <string_view>

#include "sparefold/json/Parser.h"
#include "sparefold/json/Writer.h"
#include "sparefold/sync/LedgerEntry.h"

namespace sparefold::documents {
namespace {

// An id as JSON writes it, control characters escaped, so that a message stays on one line. (An id read
// from JSON is always valid UTF-8, so writing it cannot fail.)
std::string quoted(std::string_view id) { return json::encode(std::string(id)).value_or("\"\""); }

// The merge goes by the envelopes' ids alone. An envelope that names another record than it holds, or
// a record that comes twice under two names, would bring that record in twice, so such a list is
// refused whole, at its first such envelope.
template <class Record>
std::optional<DecodeError> misfiledEnvelope(const std::vector<LedgerEntry<Record>>& entries, std::string_view list,
                                            std::string_view kind) {
  std::set<std::string_view> seen;
  for (std::size_t index = 0; index < entries.size(); ++index) {
    const LedgerEntry<Record>& entry = entries[index];
    std::string_view id = recordId(entry.record);
    std::string path = std::string(list) + "[" + std::to_string(index) + "]";
    if (entry.id != id) {
      return DecodeError{
          .description = "envelope " + quoted(entry.id) + " holds " + std::string(kind) + " " + quoted(id),
          .codingPath = path};
    }
    if (!seen.insert(id).second) {
      return DecodeError{.description = std::string(kind) + " " + quoted(id) + " comes twice", .codingPath = path};
    }
  }
  return std::nullopt;
}

std::optional<DecodeError> misfiledEnvelope(const SyncedLedger& ledger) {
  if (auto bad = misfiledEnvelope(ledger.decisions, "decisions", "decision")) return bad;
  if (auto bad = misfiledEnvelope(ledger.goals, "goals", "goal")) return bad;
  if (auto bad = misfiledEnvelope(ledger.allocations, "allocations", "allocation")) return bad;
  if (auto bad = misfiledEnvelope(ledger.plans, "plans", "plan")) return bad;
  return misfiledEnvelope(ledger.recurringRules, "recurringRules", "recurring rule");
}

// The currency a file names, if any, once its form is known to be one this program reads.
std::expected<std::optional<std::string>, DecodeError> currencyIn(const json::Value& root) {
  auto fields = root.fields();
  if (!fields) return std::unexpected(fields.error());
  std::optional<std::string> currency;
  for (const json::Field& field : *fields) {
    if (field.key == SyncFile::formatKey) {
      auto format = field.value.integer();
      if (!format) return std::unexpected(format.error().inside(SyncFile::formatKey));
      if (*format > SyncFile::format) {
        return std::unexpected(DecodeError{.description = "written in form " + std::to_string(*format) +
                                                          " by a newer Sparefold (this one reads form " +
                                                          std::to_string(SyncFile::format) + ")",
                                           .codingPath = std::string(SyncFile::formatKey)});
      }
    } else if (field.key == SyncFile::currencyKey && !currency) {
      auto code = field.value.string();
      if (!code) return std::unexpected(code.error().inside(SyncFile::currencyKey));
      currency = std::string(*code);
    }
  }
  return currency;
}

}  // namespace

std::expected<SyncFile, DecodeError> SyncFile::read(std::string_view text) {
  json::Parser parser;
  auto root = parser.parse(text);
  if (!root) return std::unexpected(root.error());
  return decode(*root);
}

std::expected<SyncFile, DecodeError> SyncFile::decode(const json::Value& root) {
  // The form first: a newer one may not read as a ledger at all, and says so better than its records.
  auto currency = currencyIn(root);
  if (!currency) return std::unexpected(currency.error());
  auto ledger = root.decode<SyncedLedger>();
  if (!ledger) return std::unexpected(ledger.error());
  if (auto misfiled = misfiledEnvelope(*ledger)) return std::unexpected(*misfiled);
  return SyncFile{.ledger = std::move(*ledger), .currency = std::move(*currency)};
}

std::expected<std::string, EncodeError> SyncFile::write(const SyncedLedger& ledger, std::string_view currency) {
  auto text = json::encode(ledger);
  if (!text) return text;
  auto code = json::encode(std::string(currency));
  if (!code) return code;
  // The ledger is one object: its currency and form go in as the first keys.
  text->insert(1, "\"" + std::string(currencyKey) + "\":" + *code + ",\"" + std::string(formatKey) +
                      "\":" + std::to_string(format) + ",");
  return text;
}

}  // namespace sparefold::documents
