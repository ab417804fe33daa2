#include "sparefold/documents/StateDocument.h"

#include "sparefold/documents/KotlinStateBridge.h"
#include "sparefold/json/Parser.h"
#include "sparefold/platform/RegularFile.h"

namespace sparefold::documents {
namespace {

// The document is parsed once: when it does not read as the native form, the host form is read from
// the same parse, straight into records, with the result the rewritten document would read as.
PersistedState stateOf(const std::expected<json::Value, DecodeError>& document) {
  if (!document) return PersistedState{};
  if (auto native = document->decode<PersistedState>()) return std::move(*native);
  return KotlinStateBridge::state(*document).value_or(PersistedState{});
}

}  // namespace

// Read with room for the parser past its end, so that the document is parsed where it was read.
PersistedState StateDocument::read(const std::filesystem::path& folder) {
  auto bytes = platform::readRegularFile(folder / fileName, platform::maxDocumentBytes, json::Parser::readPastEnd);
  if (!bytes) return PersistedState{};
  json::Parser parser;
  return stateOf(parser.parseInPlace(*bytes));
}

PersistedState StateDocument::decode(std::string_view bytes) {
  json::Parser parser;
  return decode(bytes, parser);
}

PersistedState StateDocument::decode(std::string_view bytes, json::Parser& parser) {
  return stateOf(parser.parse(bytes));
}

}  // namespace sparefold::documents
