#include "sparefold/intents/cli/TerminalQuestion.h"

#include <charconv>
#include <optional>
#include <string>

#include "sparefold/intents/PhraseMatcher.h"
#include "sparefold/translation/Text.h"

namespace sparefold::intents {
namespace {

using translation::tr;
using translation::trf;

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
    // TRANSLATORS: {} is the question, such as "Which goal?".
    return std::unexpected(GoalQuestionError{trf("cannot ask \"{}\": no terminal to ask on", {dialog})});
  }
  prompt_ << dialog << '\n';
  for (std::size_t index = 0; index < goals.size(); ++index)
    prompt_ << "  " << index + 1 << ". " << goals[index].name << '\n';
  const std::string last = std::to_string(goals.size());
  for (;;) {
    // TRANSLATORS: the prompt after the numbered list of goals; {} is the last number.
    prompt_ << trf("Goal (1-{}): ", {last}) << std::flush;
    std::string answer;
    if (!std::getline(answers_, answer)) return std::unexpected(GoalQuestionError{tr("no goal was picked")});
    if (auto index = pickedIndex(answer, goals)) return goals[*index];
    // TRANSLATORS: {} is the last number of the list of goals.
    prompt_ << trf("Please answer with a number from 1 to {} or a goal's name.", {last}) << '\n';
  }
}

}  // namespace sparefold::intents
