#pragma once

#include <istream>
#include <ostream>

#include "sparefold/intents/GoalQuestion.h"

namespace sparefold::intents {

// "Which goal?" asked on the terminal: the goals numbered, the answer a number or a goal's name. With
// no terminal to ask on, the question fails at once rather than wait for input nobody will type.
class TerminalQuestion final : public GoalQuestion {
 public:
  TerminalQuestion(std::istream& answers, std::ostream& prompt, bool onTerminal)
      : answers_(answers), prompt_(prompt), onTerminal_(onTerminal) {}

  [[nodiscard]] std::expected<GoalEntity, GoalQuestionError> ask(std::span<const GoalEntity> goals,
                                                                 std::string_view dialog) override;

 private:
  std::istream& answers_;
  std::ostream& prompt_;
  bool onTerminal_;
};

}  // namespace sparefold::intents
