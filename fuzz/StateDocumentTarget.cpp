// The desktop application's state document, in either form, from any bytes: whatever it reads as is
// written in the native form and reads back equal; a host-form document read straight into records
// reads as its rewrite into the native form would; and the document parsed where it was read, as the
// widgets read the file, reads as a copy of it does.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "sparefold/documents/KotlinStateBridge.h"
#include "sparefold/documents/PersistedState.h"
#include "sparefold/documents/StateDocument.h"
#include "sparefold/json/Parser.h"
#include "sparefold/json/Writer.h"

namespace {

using sparefold::documents::KotlinStateBridge;
using sparefold::documents::PersistedState;
using sparefold::fuzz::check;

void nativeRoundTrip(const PersistedState& state) {
  auto written = sparefold::json::encode(state);
  check(written.has_value(), "a state read can be written");
  auto reread = PersistedState::fromNativeJSON(*written);
  check(reread.has_value() && *reread == state, "a state written reads back equal");
}

void hostRoutesAgree(std::string_view bytes) {
  sparefold::json::Parser parser;
  auto document = parser.parse(bytes);
  if (!document) return;
  std::optional<PersistedState> direct = KotlinStateBridge::state(*document);
  std::optional<PersistedState> rewritten;
  if (std::optional<std::string> canonical = KotlinStateBridge::canonicalJSON(*document)) {
    if (auto state = PersistedState::fromNativeJSON(*canonical)) rewritten = std::move(*state);
  }
  check(direct == rewritten, "reading a host document straight and through its rewrite agree");
}

void inPlaceParseAgrees(std::string_view bytes) {
  std::string held(bytes);
  held.reserve(bytes.size() + sparefold::json::Parser::readPastEnd);
  sparefold::json::Parser inPlace;
  sparefold::json::Parser copying;
  auto parsed = inPlace.parseInPlace(held);
  auto copied = copying.parse(bytes);
  check(parsed.has_value() == copied.has_value(), "a text parsed in place fails exactly when its copy does");
  if (!parsed) return;
  check(sparefold::json::encode(*parsed) == sparefold::json::encode(*copied),
        "a text parsed in place reads as its copy");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  nativeRoundTrip(sparefold::documents::StateDocument::decode(bytes));
  hostRoutesAgree(bytes);
  inPlaceParseAgrees(bytes);
  return 0;
}
