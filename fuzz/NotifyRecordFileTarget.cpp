// The helper's record of posted notifications, from any text: the entries read are written as JSON
// that reads back to the same entries, so one damaged entry never costs the others at the next write;
// and no text, however deeply nested, makes the reading recurse without bound.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "sparefold/notify/freedesktop/RecordFile.h"

using sparefold::fuzz::check;
using sparefold::notify::RecordedNotification;
using sparefold::notify::RecordFile;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::optional<std::vector<RecordedNotification>> entries =
      RecordFile::decode(std::string(reinterpret_cast<const char*>(data), size));
  if (!entries) return 0;
  std::string written = RecordFile::encode(*entries);
  check(RecordFile::decode(written) == entries, "the entries read are written back whole");
  return 0;
}
