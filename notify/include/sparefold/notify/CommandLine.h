#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sparefold/notify/HelperMode.h"

namespace sparefold::notify {

// The helper's arguments, program name first. A flag is present when some argument equals it
// exactly; anything that is neither an option nor an option's value is ignored.
class CommandLine {
 public:
  explicit CommandLine(std::vector<std::string> arguments) : arguments_(std::move(arguments)) {}

  bool has(std::string_view flag) const;

  // The argument after the first one equal to `name`, used unchanged even when it starts with
  // "--"; nothing when no argument equals `name` or that first match is the last argument.
  std::optional<std::string> value(std::string_view name) const;

  // The first mode present in the order "--clear", "--delivered", "--status", "--authorize",
  // "--post"; "--help" and "--version" only when none of those is present.
  HelperMode mode() const;

 private:
  std::vector<std::string> arguments_;
};

}  // namespace sparefold::notify
