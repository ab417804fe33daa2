// The state document as sparefold reads it before a change, from any bytes: read whole in the native
// or the host form, or refused. A state read whole reads as the widgets read it where nothing was
// left to stand in for, and written back with the keys it kept reads whole again, equal, the same
// keys kept, so a second write gives the same text.
#include <cstddef>
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "sparefold/documents/KeptKeys.h"
#include "sparefold/documents/KotlinStateBridge.h"
#include "sparefold/documents/PersistedState.h"
#include "sparefold/json/Parser.h"
#include "sparefold/json/Writer.h"

namespace {

using sparefold::documents::KeptKeys;
using sparefold::documents::KotlinStateBridge;
using sparefold::documents::PersistedState;
using sparefold::fuzz::check;

void writtenBackReadsWhole(const PersistedState& state, const KeptKeys& kept) {
  auto written = kept.encode(state);
  check(written.has_value(), "a state read whole can be written");
  sparefold::json::Parser parser;
  auto document = parser.parse(*written);
  check(document.has_value(), "a state written is JSON");
  auto reread = PersistedState::wholeFromNative(*document);
  check(reread.has_value() && *reread == state, "a state written reads back whole and equal");
  check(KeptKeys::ofNative(*document) == kept, "a state written keeps the same keys");
  check(KeptKeys::ofNative(*document).encode(*reread) == written, "a second write gives the same text");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  sparefold::json::Parser parser;
  auto document = parser.parse(bytes);
  if (!document) return 0;
  if (auto native = PersistedState::wholeFromNative(*document)) {
    check(document->decode<PersistedState>() == *native, "a native document read whole reads so for the widgets");
    writtenBackReadsWhole(*native, KeptKeys::ofNative(*document));
  }
  if (auto host = KotlinStateBridge::wholeState(*document)) {
    check(KotlinStateBridge::recognises(*document), "only a host document reads whole as one");
    writtenBackReadsWhole(*host, KeptKeys::ofHost(*document));
  }
  return 0;
}
