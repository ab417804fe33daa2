#include "sparefold/widgets/state/StateDocument.h"

#include "sparefold/json/Parser.h"
#include "sparefold/platform/RegularFile.h"
#include "sparefold/widgets/state/KotlinStateBridge.h"

namespace sparefold {

PersistedState StateDocument::read(const std::filesystem::path& folder) {
  auto bytes = platform::readRegularFile(folder / fileName);
  if (!bytes) return PersistedState{};
  return decode(*bytes);
}

// The document is parsed once: when it does not read as the native form, the rewrite starts from the
// same parse rather than reading the bytes again.
PersistedState StateDocument::decode(std::string_view bytes) {
  json::Parser parser;
  auto document = parser.parse(bytes);
  if (!document) return PersistedState{};
  if (auto native = document->decode<PersistedState>()) return std::move(*native);
  auto rewritten = KotlinStateBridge::canonicalJSON(*document);
  if (!rewritten) return PersistedState{};
  json::Parser nativeParser;
  auto rewrittenDocument = nativeParser.parse(*rewritten);
  if (!rewrittenDocument) return PersistedState{};
  return rewrittenDocument->decode<PersistedState>().value_or(PersistedState{});
}

}  // namespace sparefold
