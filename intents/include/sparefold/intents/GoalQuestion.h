#pragma once

#include <expected>
#include <span>
#include <string>
#include <string_view>

#include "sparefold/intents/GoalEntity.h"

namespace sparefold::intents {

// Why the user could not be asked which goal they meant, or did not answer.
struct GoalQuestionError {
  std::string message;

  friend bool operator==(const GoalQuestionError&, const GoalQuestionError&) = default;
};

// Asks the user to pick one of several goals (on a terminal, in a dialog…).
class GoalQuestion {
 public:
  virtual ~GoalQuestion() = default;

  // The goal picked among `goals` (at least two), asked with `dialog`; or why there is none.
  [[nodiscard]] virtual std::expected<GoalEntity, GoalQuestionError> ask(std::span<const GoalEntity> goals,
                                                                         std::string_view dialog) = 0;
};

}  // namespace sparefold::intents
