#pragma once

#include <expected>
#include <optional>
#include <string_view>

#include "sparefold/intents/DesktopVoice.h"
#include "sparefold/intents/GoalEntity.h"
#include "sparefold/intents/GoalQuestion.h"
#include "sparefold/intents/IntentResult.h"
#include "sparefold/translation/Text.h"

namespace sparefold::intents {

// Shows a goal's card and says its line in the user's language, asking which goal when there are several and none was
// named; opens the desktop application at the goals when there is nothing it may show.
struct ShowGoalsIntent {
  static constexpr std::string_view title = "Goals";
  static constexpr std::string_view goalParameterTitle = "Goal";
  // Said in the user's language.
  static constexpr const char* fallbackDialog = translation::translatable("Opening Sparefold to your goals.");
  static constexpr const char* questionDialog = translation::translatable("Which goal?");

  std::optional<GoalEntity> goal;

  // The answer, or the question's error unchanged when the user could not be asked or did not pick.
  [[nodiscard]] std::expected<IntentResult, GoalQuestionError> perform(const DesktopVoice& voice,
                                                                       GoalQuestion& question) const;
};

}  // namespace sparefold::intents
