// The widgets program's command line, from any bytes split at NUL into arguments: every list is a
// request or a one-line usage error, never a crash.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "sparefold/widgets/cli/Invocation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> arguments;
  for (std::size_t start = 0; start <= bytes.size();) {
    const std::size_t end = std::min(bytes.find('\0', start), bytes.size());
    arguments.push_back(bytes.substr(start, end - start));
    start = end + 1;
  }
  const auto invocation = sparefold::widgets::Invocation::parse(arguments);
  if (!invocation) {
    sparefold::fuzz::check(!invocation.error().empty() && invocation.error().find('\n') == std::string::npos,
                           "a usage error is one line");
  }
  return 0;
}
