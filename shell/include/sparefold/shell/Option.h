#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace sparefold::shell {

// One option of a program's or a command's table: "--name VALUE" (also "--name=VALUE") or a bare
// "--name" flag, maybe also written as a one-letter alias ("-o VALUE", "-h").
struct Option {
  std::string_view name;  // without the dashes
  bool takesValue = true;
  char alias = '\0';                // none
  std::string_view valueName = {};  // what the help shows after the name: "--data-dir DIR"
  // The help's line; further lines after a line feed. Empty: the option is described elsewhere
  // (with the commands that take it) and left out of the option lines.
  std::string_view help = {};
};

inline constexpr Option helpOption(std::string_view help = "show this text") {
  return {.name = "help", .takesValue = false, .alias = 'h', .help = help};
}

inline constexpr Option versionOption(std::string_view help = "show the version") {
  return {.name = "version", .takesValue = false, .help = help};
}

// The help's lines of the options that have one, in the table's order: "  --name VALUE", then the
// help from `column` on (on the next line when the name reaches it); each line ends with a line feed.
[[nodiscard]] std::string optionLines(std::span<const Option> options, std::size_t column);

}  // namespace sparefold::shell
