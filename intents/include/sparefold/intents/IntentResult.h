#pragma once

#include <optional>
#include <string>

#include "sparefold/intents/GoalSiriCard.h"

namespace sparefold::intents {

// What an action answers: a sentence to say, and for a goal the card to show with it. An empty
// result (a link opened, nothing to say) has neither.
struct IntentResult {
  std::optional<std::string> dialog{};
  std::optional<GoalSiriCard> snippet{};
};

}  // namespace sparefold::intents
