#pragma once

#include <span>
#include <string>
#include <vector>

#include "sparefold/intents/DesktopVoice.h"
#include "sparefold/intents/GoalEntity.h"

namespace sparefold::intents {

// The goals a request may name. Nothing is offered without a voice document or while the app lock is on.
struct GoalQuery {
  // One entity per goal, in the document's order.
  [[nodiscard]] static std::vector<GoalEntity> suggestedEntities(const DesktopVoice& voice);

  // The suggested entities whose id is among `identifiers`, in their own order (not the identifiers').
  [[nodiscard]] static std::vector<GoalEntity> entities(const DesktopVoice& voice,
                                                        std::span<const std::string> identifiers);
};

}  // namespace sparefold::intents
