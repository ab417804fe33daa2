// The voice document from any bytes: it is read whole or not at all, reading it twice gives the same
// document, and a document that reads writes back to one reading the same.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "sparefold/documents/VoiceDocument.h"
#include "sparefold/json/Writer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using sparefold::documents::VoiceDocument;
  using sparefold::fuzz::check;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto document = VoiceDocument::parse(bytes);
  check(VoiceDocument::parse(bytes) == document, "reading is repeatable");
  if (!document) return 0;
  auto written = sparefold::json::encode(*document);
  check(written.has_value(), "a document that reads can be written");
  check(VoiceDocument::parse(*written) == document, "what is written reads back");
  return 0;
}
