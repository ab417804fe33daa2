#pragma once

#include <string_view>

#include "sparefold/intents/DesktopVoice.h"
#include "sparefold/intents/IntentResult.h"
#include "sparefold/translation/Text.h"

namespace sparefold::intents {

// Says this week's Diff from the voice document, or opens the desktop application at this week.
struct ShowThisWeekIntent {
  static constexpr std::string_view title = "This week";
  // Said in the user's language.
  static constexpr const char* fallbackDialog = translation::translatable("Opening Sparefold to this week.");

  [[nodiscard]] static IntentResult perform(const DesktopVoice& voice);
};

}  // namespace sparefold::intents
