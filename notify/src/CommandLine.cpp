/*
 * Finds the helper's mode and option values by exact match over the argument list, with no parsing
 * step and no error for unknown words.
 */
#include "sparefold/notify/CommandLine.h"

#include <algorithm>
#include <utility>

namespace sparefold::notify {

bool CommandLine::has(std::string_view flag) const { return std::ranges::find(arguments_, flag) != arguments_.end(); }

std::optional<std::string> CommandLine::value(std::string_view name) const {
  auto match = std::ranges::find(arguments_, name);
  // An option that ends the list counts as not given, because no argument follows it.
  if (match == arguments_.end() || std::next(match) == arguments_.end()) return std::nullopt;
  return *std::next(match);
}

HelperMode CommandLine::mode() const {
  // Order decides between several flags: "--post --status" gives status.
  static const std::pair<std::string_view, HelperMode> flagsInPrecedence[] = {
      {"--clear", HelperMode::clear},         {"--delivered", HelperMode::delivered}, {"--status", HelperMode::status},
      {"--authorize", HelperMode::authorize}, {"--post", HelperMode::post},           {"--help", HelperMode::help},
      {"--version", HelperMode::version},
  };
  for (const auto& [flag, mode] : flagsInPrecedence) {
    if (has(flag)) return mode;
  }
  return HelperMode::handleClick;
}

}  // namespace sparefold::notify
