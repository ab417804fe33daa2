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

PersistedState StateDocument::decode(std::string_view bytes) {
  json::Parser parser;
  return decode(bytes, parser);
}

// The document is parsed once: when it does not read as the native form, the host form is read from
// the same parse, straight into records, with the result the rewritten document would read as.
PersistedState StateDocument::decode(std::string_view bytes, json::Parser& parser) {
  auto document = parser.parse(bytes);
  if (!document) return PersistedState{};
  if (auto native = document->decode<PersistedState>()) return std::move(*native);
  return KotlinStateBridge::state(*document).value_or(PersistedState{});
}

}  // namespace sparefold
