// One record's JSON form: any text either fails to decode or decodes to a value that is written,
// read back equal, and written again to the same text. Compiled once per record type, named by
// FUZZ_RECORD (the type) and FUZZ_RECORD_HEADER (its header).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include FUZZ_RECORD_HEADER
#include "fuzz/FuzzCheck.h"
#include "sparefold/json/Parser.h"
#include "sparefold/json/Writer.h"

using Record = sparefold::FUZZ_RECORD;
using sparefold::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto decoded = sparefold::json::decode<Record>(text);
  if (!decoded) return 0;
  auto written = sparefold::json::encode(*decoded);
  check(written.has_value(), "a decoded record can be written");
  auto reread = sparefold::json::decode<Record>(*written);
  check(reread.has_value(), "what is written reads back");
  check(*reread == *decoded, "what is written reads back equal");
  auto rewritten = sparefold::json::encode(*reread);
  check(rewritten.has_value() && *rewritten == *written, "writing is stable");
  return 0;
}
