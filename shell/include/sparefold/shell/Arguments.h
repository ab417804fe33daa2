#pragma once

#include <expected>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "sparefold/shell/Option.h"
#include "sparefold/shell/ParseRules.h"

namespace sparefold::shell {

// A command line's words read against an option table: the positional words in their order and the
// options given. Options may stand anywhere; "--" ends them, so a positional word may start with a
// dash. A word of one dash and a letter is the option of that alias, else positional.
class Arguments {
 public:
  // What the line asks before anything else: the version (which wins), the help, or the work.
  enum class Request { work, help, version };

  // The error is one line: "unknown option --x", "--x needs a value", "--x takes no value",
  // "--x given twice".
  [[nodiscard]] static std::expected<Arguments, std::string> parse(std::span<const std::string_view> words,
                                                                   std::span<const Option> options,
                                                                   ParseRules rules = {});

  [[nodiscard]] const std::vector<std::string>& positionals() const { return positionals_; }
  [[nodiscard]] std::optional<std::string> value(std::string_view option) const;
  [[nodiscard]] bool has(std::string_view option) const { return options_.contains(option); }
  [[nodiscard]] Request request() const;

 private:
  std::vector<std::string> positionals_;
  std::map<std::string, std::string, std::less<>> options_;
};

}  // namespace sparefold::shell
