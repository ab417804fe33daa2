/*
 * Keeps commands in the order they were added and finds the one whose space-separated name matches
 * the first typed words.
 */
#include "sparefold/host/CommandRegistry.h"

#include <ranges>

namespace sparefold::host {
namespace {

std::size_t wordCount(std::string_view name) { return static_cast<std::size_t>(std::ranges::count(name, ' ')) + 1; }

bool names(std::string_view name, std::span<const std::string> words) {
  std::size_t index = 0;
  for (auto part : std::views::split(name, ' ')) {
    if (index >= words.size() || std::string_view(part.begin(), part.end()) != words[index]) return false;
    ++index;
  }
  return true;
}

}  // namespace

void CommandRegistry::add(Command command) { commands_.push_back(std::move(command)); }

std::optional<CommandRegistry::Match> CommandRegistry::find(std::span<const std::string> words) const {
  std::optional<Match> best;
  for (const Command& command : commands_) {
    std::size_t length = wordCount(command.name);
    // The longest name wins: with "goal" and "goal add" registered, "goal add Car" matches both
    // and gives "goal add" with nameWords 2. Equal lengths keep the earlier command.
    if (names(command.name, words) && (!best || length > best->nameWords)) best = Match{&command, length};
  }
  return best;
}

}  // namespace sparefold::host
