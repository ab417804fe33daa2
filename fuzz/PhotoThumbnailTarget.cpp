// A goal photo, from any bytes: a picture is decoded within its bounds or is no photo, never a crash
// or a runaway allocation.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "sparefold/platform/PhotoThumbnail.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  (void)sparefold::platform::PhotoThumbnail::decode(std::string_view(reinterpret_cast<const char*>(data), size), 160);
  return 0;
}
