#pragma once

#include <string_view>

#include "sparefold/intents/DesktopVoice.h"
#include "sparefold/intents/IntentResult.h"

namespace sparefold::intents {

// Opens the desktop application to log a Diff. It reads neither the voice document nor the lock
// file: logging reveals nothing, so it is allowed even while the lock is on.
struct LogADiffIntent {
  static constexpr std::string_view title = "Log a Diff";

  [[nodiscard]] static IntentResult perform(const DesktopVoice& voice);
};

}  // namespace sparefold::intents
