#include "sparefold/documents/SyncFile.h"

#include "sparefold/json/Parser.h"
#include "sparefold/json/Writer.h"

namespace sparefold::documents {
namespace {

std::expected<std::optional<std::string>, DecodeError> currencyIn(const json::Value& root) {
  auto fields = root.fields();
  if (!fields) return std::unexpected(fields.error());
  for (const json::Field& field : *fields) {
    if (field.key != SyncFile::currencyKey) continue;
    auto code = field.value.string();
    if (!code) return std::unexpected(code.error().inside(SyncFile::currencyKey));
    return std::string(*code);
  }
  return std::nullopt;
}

}  // namespace

std::expected<SyncFile, DecodeError> SyncFile::read(std::string_view text) {
  json::Parser parser;
  auto root = parser.parse(text);
  if (!root) return std::unexpected(root.error());
  auto ledger = root->decode<SyncedLedger>();
  if (!ledger) return std::unexpected(ledger.error());
  auto currency = currencyIn(*root);
  if (!currency) return std::unexpected(currency.error());
  return SyncFile{.ledger = std::move(*ledger), .currency = std::move(*currency)};
}

std::expected<std::string, EncodeError> SyncFile::write(const SyncedLedger& ledger, std::string_view currency) {
  auto text = json::encode(ledger);
  if (!text) return text;
  auto code = json::encode(std::string(currency));
  if (!code) return code;
  // The ledger is one object: its currency goes in as the first key.
  text->insert(1, "\"" + std::string(currencyKey) + "\":" + *code + ",");
  return text;
}

}  // namespace sparefold::documents
