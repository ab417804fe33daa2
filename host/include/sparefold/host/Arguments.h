#pragma once

#include <expected>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "sparefold/host/CommandError.h"

namespace sparefold::host {

// One option a command accepts: "--name VALUE" (also "--name=VALUE") or a bare "--name" flag.
struct AcceptedOption {
  std::string_view name;  // without the dashes
  bool takesValue = true;
};

// A command's words after its name: its positional arguments and its options. "--" ends the options,
// so a label may start with a dash.
class Arguments {
 public:
  // Refuses an option the command does not take, a value missing after an option that takes one, a
  // value given to a flag and an option given twice.
  static std::expected<Arguments, CommandError> parse(std::span<const std::string> words,
                                                      std::span<const AcceptedOption> accepted);

  [[nodiscard]] const std::vector<std::string>& positionals() const { return positionals_; }
  [[nodiscard]] std::optional<std::string> value(std::string_view option) const;
  [[nodiscard]] bool flag(std::string_view option) const { return options_.contains(option); }

 private:
  std::vector<std::string> positionals_;
  std::map<std::string, std::string, std::less<>> options_;
};

}  // namespace sparefold::host
