// `sparefold`'s argument list as a user could type it: the input's NUL-separated words after the
// program's name. Every command keeps its name, options and number of arguments but does nothing,
// so the whole way from the words to a command's session is taken (options everywhere, "--now",
// help, version, usage errors) without touching a file. Whatever the words, the run ends with a
// status of 0, 1 or 2 and an error is one line.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "sparefold/host/HostProgram.h"

namespace {

using sparefold::fuzz::check;

std::vector<std::string> wordsOf(std::string_view input) {
  std::vector<std::string> words;
  if (input.empty()) return words;
  for (std::size_t start = 0; start <= input.size();) {
    std::size_t end = std::min(input.find('\0', start), input.size());
    words.emplace_back(input.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

const sparefold::host::CommandRegistry& inertRegistry() {
  static const sparefold::host::CommandRegistry registry = [] {
    sparefold::host::CommandRegistry real = sparefold::host::HostProgram::registry();
    sparefold::host::CommandRegistry inert;
    for (sparefold::host::Command command : real.commands()) {
      command.run = [](sparefold::host::HostSession&,
                       const sparefold::host::Arguments&) -> std::expected<void, sparefold::host::CommandError> {
        return {};
      };
      inert.add(std::move(command));
    }
    return inert;
  }();
  return registry;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::ostringstream out;
  std::ostringstream err;
  int status = sparefold::host::HostProgram::run(
      wordsOf(std::string_view(reinterpret_cast<const char*>(data), size)), inertRegistry(),
      {.out = out, .err = err, .readPasscode = [](std::string_view) { return std::optional<std::string>(); }});
  check(status >= 0 && status <= 2, "a status other than 0, 1 or 2");
  std::string error = err.str();
  check(status == 0 ? error.empty() : error.starts_with("sparefold: ") && error.ends_with('\n'),
        "an error that is not one line");
  return 0;
}
