// The voice document from any bytes: it is read whole or not at all, and reading it twice gives the
// same snapshot.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "sparefold/intents/DesktopVoice.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using sparefold::intents::DesktopVoice;
  using sparefold::fuzz::check;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto snapshot = DesktopVoice::Snapshot::parse(bytes);
  check(DesktopVoice::Snapshot::parse(bytes) == snapshot, "reading is repeatable");
  return 0;
}
