#pragma once

#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sparefold/host/CommandError.h"
#include "sparefold/shell/Arguments.h"
#include "sparefold/shell/Option.h"

namespace sparefold::host {

// One option a command accepts: "--name VALUE" (also "--name=VALUE") or a bare "--name" flag.
using AcceptedOption = shell::Option;

// A command's words after its name: its positional arguments and its options. "--" ends the options,
// so a label may start with a dash.
class Arguments {
 public:
  // Refuses an option the command does not take, a value missing after an option that takes one, a
  // value given to a flag and an option given twice.
  static std::expected<Arguments, CommandError> parse(std::span<const std::string> words,
                                                      std::span<const AcceptedOption> accepted);

  [[nodiscard]] const std::vector<std::string>& positionals() const { return parsed_.positionals(); }
  [[nodiscard]] std::optional<std::string> value(std::string_view option) const { return parsed_.value(option); }
  [[nodiscard]] bool flag(std::string_view option) const { return parsed_.has(option); }

 private:
  explicit Arguments(shell::Arguments parsed) : parsed_(std::move(parsed)) {}

  shell::Arguments parsed_;
};

}  // namespace sparefold::host
