// The voice answers' arguments, as the input's NUL-separated texts: read into a request or refused
// with a reason, never both.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "sparefold/intents/cli/CommandLine.h"

// Splits the input at NUL bytes, parses the pieces as arguments, and aborts through check on a
// refusal with an empty error or an option accepted beside the wrong command.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace sparefold::intents;
  using sparefold::fuzz::check;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> arguments;
  // With <=, the text after the last NUL counts even when empty: "a\0" gives "a" and "", and an
  // empty input gives one empty argument.
  for (std::size_t start = 0; start <= input.size();) {
    // The last text has no NUL, so find returns npos; unclamped, end + 1 would wrap to 0 and the
    // loop would never end.
    std::size_t end = std::min(input.find('\0', start), input.size());
    arguments.emplace_back(input.substr(start, end - start));
    start = end + 1;
  }
  auto invocation = parseCommandLine(arguments);
  if (!invocation) {
    check(!invocation.error().empty(), "a refusal says why");
    return 0;
  }
  if (invocation->goal) check(invocation->command == Command::goals, "--goal only with goals");
  // Wider than the goal rule above: ask may carry a card but not a goal.
  if (invocation->card)
    check(invocation->command == Command::goals || invocation->command == Command::ask,
          "--card only where a card is drawn");
  return 0;
}
