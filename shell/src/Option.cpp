#include "sparefold/shell/Option.h"

#include <ranges>

#include "sparefold/translation/Text.h"

namespace sparefold::shell {

std::string helpLines(std::string_view named, std::string_view help, std::size_t column) {
  const std::string indent(column, ' ');
  std::string lines(named);
  lines += named.size() < column ? std::string(column - named.size(), ' ') : "\n" + indent;
  bool first = true;
  for (const auto line : std::views::split(help, '\n')) {
    if (!first) lines += indent;
    lines.append(line.begin(), line.end());
    lines += '\n';
    first = false;
  }
  return lines;
}

std::string optionLines(std::span<const Option> options, std::size_t column) {
  std::string lines;
  for (const Option& option : options) {
    if (option.help.empty()) continue;
    std::string named = "  --" + std::string(option.name);
    if (!option.valueName.empty()) named += " " + std::string(option.valueName);
    lines += helpLines(named, translation::tr(std::string(option.help).c_str()), column);
  }
  return lines;
}

}  // namespace sparefold::shell
