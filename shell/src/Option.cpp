/*
 * Lays out the option lines of a help text, padding names so that the help texts line up.
 */
#include "sparefold/shell/Option.h"

#include <ranges>

namespace sparefold::shell {

std::string optionLines(std::span<const Option> options, std::size_t column) {
  std::string lines;
  const std::string indent(column, ' ');
  for (const Option& option : options) {
    if (option.help.empty()) continue;
    std::string named = "  --" + std::string(option.name);
    if (!option.valueName.empty()) named += " " + std::string(option.valueName);
    lines += named;
    // With column 20, "  --data-dir DIR" has 16 characters and gets 4 spaces; at 20 or more the
    // help starts on the next line.
    lines += named.size() < column ? std::string(column - named.size(), ' ') : "\n" + indent;
    bool first = true;
    for (const auto line : std::views::split(option.help, '\n')) {
      if (!first) lines += indent;
      lines.append(line.begin(), line.end());
      lines += '\n';
      first = false;
    }
  }
  return lines;
}

}  // namespace sparefold::shell
