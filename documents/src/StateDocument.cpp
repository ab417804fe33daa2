#include "sparefold/documents/StateDocument.h"

#include <utility>

#include "DecisionList.h"
#include "NativeFields.h"
#include "sparefold/documents/KotlinStateBridge.h"
#include "sparefold/json/Parser.h"
#include "sparefold/platform/RegularFile.h"

namespace sparefold::documents {
namespace {

// The document is parsed once: when it does not read as the native form, the host form is read from
// the same parse, straight into records, with the result the rewritten document would read as.
PersistedState stateOf(const std::expected<json::Value, DecodeError>& document, DecisionSink& decisions) {
  if (!document) return PersistedState{};
  decisions.restart();
  if (auto native = nativefields::read(*document, decisions)) return std::move(*native);
  decisions.restart();
  if (auto host = KotlinStateBridge::state(*document, decisions)) return std::move(*host);
  decisions.restart();
  return PersistedState{};
}

PersistedState withDecisions(PersistedState state, DecisionList&& decisions) {
  state.decisions = std::move(decisions).decisions();
  return state;
}

}  // namespace

PersistedState StateDocument::read(const std::filesystem::path& folder) {
  DecisionList decisions;
  PersistedState state = read(folder, decisions);
  return withDecisions(std::move(state), std::move(decisions));
}

// Read with room for the parser past its end, so that the document is parsed where it was read.
PersistedState StateDocument::read(const std::filesystem::path& folder, DecisionSink& decisions) {
  auto bytes = platform::readRegularFile(folder / fileName, platform::maxDocumentBytes, json::Parser::readPastEnd);
  if (!bytes) return PersistedState{};
  json::Parser parser;
  return stateOf(parser.parseInPlace(*bytes), decisions);
}

PersistedState StateDocument::decode(std::string_view bytes) {
  json::Parser parser;
  return decode(bytes, parser);
}

PersistedState StateDocument::decode(std::string_view bytes, json::Parser& parser) {
  DecisionList decisions;
  PersistedState state = stateOf(parser.parse(bytes), decisions);
  return withDecisions(std::move(state), std::move(decisions));
}

PersistedState StateDocument::decode(std::string_view bytes, DecisionSink& decisions) {
  json::Parser parser;
  return stateOf(parser.parse(bytes), decisions);
}

}  // namespace sparefold::documents
