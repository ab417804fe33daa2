#pragma once

#include <optional>
#include <string>

#include "sparefold/documents/VoiceDocument.h"

namespace sparefold::intents {

// What an action answers: a sentence to say, and for a goal the goal whose card to show with it
// (drawn by GoalSiriCard where a card is asked for). An empty result (a link opened, nothing to say)
// has neither.
struct IntentResult {
  std::optional<std::string> dialog{};
  std::optional<documents::VoiceDocument::Goal> snippet{};
};

}  // namespace sparefold::intents
