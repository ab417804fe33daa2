// The undo step from any bytes: a step that reads writes back to the same step, and the text written
// reads as it was written.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "sparefold/documents/UndoStep.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using sparefold::documents::UndoStep;
  using sparefold::fuzz::check;
  auto step = UndoStep::parse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!step) return 0;
  auto written = step->encode();
  check(written.has_value(), "a step that reads can be written");
  check(UndoStep::parse(*written) == step, "what is written reads back");
  return 0;
}
