#include "sparefold/intents/cli/TerminalQuestion.h"

#include <charconv>
#include <optional>
#include <string>

#include "sparefold/intents/PhraseMatcher.h"

namespace sparefold::intents {
namespace {

// The goal an answer names: its number in the list, or its name.
std::optional<std::size_t> pickedIndex(const std::string& answer, std::span<const GoalEntity> goals) {
  std::string said = PhraseMatcher::normalised(answer);
  std::size_t number = 0;
  auto [end, error] = std::from_chars(said.data(), said.data() + said.size(), number);
  if (error == std::errc{} && end == said.data() + said.size() && number >= 1 && number <= goals.size()) {
    return number - 1;
  }
  for (std::size_t index = 0; index < goals.size(); ++index) {
    if (!said.empty() && PhraseMatcher::normalised(goals[index].name) == said) return index;
  }
  return std::nullopt;
}

}  // namespace

std::expected<GoalEntity, GoalQuestionError> TerminalQuestion::ask(std::span<const GoalEntity> goals,
                                                                   std::string_view dialog) {
  if (!onTerminal_) {
    return std::unexpected(GoalQuestionError{"cannot ask \"" + std::string(dialog) + "\": no terminal to ask on"});
  }
  prompt_ << dialog << '\n';
  for (std::size_t index = 0; index < goals.size(); ++index)
    prompt_ << "  " << index + 1 << ". " << goals[index].name << '\n';
  for (;;) {
    prompt_ << "Goal (1-" << goals.size() << "): " << std::flush;
    std::string answer;
    if (!std::getline(answers_, answer)) return std::unexpected(GoalQuestionError{"no goal was picked"});
    if (auto index = pickedIndex(answer, goals)) return goals[*index];
    prompt_ << "Please answer with a number from 1 to " << goals.size() << " or a goal's name.\n";
  }
}

}  // namespace sparefold::intents
