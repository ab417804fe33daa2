// The notification helper's arguments as a launch job could pass them: the input's NUL-separated
// texts, program name first. Whatever they hold, a mode is chosen and every value and due time read.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "sparefold/notify/CommandLine.h"
#include "sparefold/notify/PostTiming.h"

namespace {

using sparefold::fuzz::check;
using sparefold::notify::CommandLine;
using sparefold::notify::PostTiming;

constexpr std::array<std::string_view, 8> valueOptions = {"--label", "--plist", "--uid", "--fire-ms",
                                                          "--title", "--body",  "--url", "--app"};

std::vector<std::string> argumentsOf(std::string_view input) {
  std::vector<std::string> arguments{"sparefold-notify"};
  for (std::size_t start = 0; start <= input.size();) {
    std::size_t end = std::min(input.find('\0', start), input.size());
    arguments.emplace_back(input.substr(start, end - start));
    start = end + 1;
  }
  return arguments;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CommandLine commandLine(argumentsOf(std::string_view(reinterpret_cast<const char*>(data), size)));
  (void)commandLine.mode();
  for (std::string_view option : valueOptions) (void)commandLine.value(option);
  double dueTimeMs = PostTiming::dueTimeMs(commandLine.value("--fire-ms"));
  check(!std::isnan(dueTimeMs), "a due time is never NaN, which would post at any time");
  (void)PostTiming::isStale(PostTiming::latenessSeconds(1.8e9, dueTimeMs));
  return 0;
}
