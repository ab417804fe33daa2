// The name a user types, from any bytes: cleaning ends, and only ever joins and cuts what was typed.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "sparefold/text/DisplayName.h"

using sparefold::DisplayName;
using sparefold::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view raw(reinterpret_cast<const char*>(data), size);
  (void)DisplayName::usesLocalizedTitle(raw);
  std::optional<std::string> name = DisplayName::clean(raw);
  if (!name) return 0;
  check(!name->empty(), "a cleaned name is never empty");
  check(name->size() <= raw.size(), "a cleaned name is never longer than what was typed");
  (void)DisplayName::possessive(*name);
  return 0;
}
