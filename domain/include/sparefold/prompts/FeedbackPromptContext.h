#pragma once

#include <cstdint>

#include "sparefold/calendar/Instant.h"

namespace sparefold {

// The moment of a feedback decision, as the application sees it. Every field is the caller's to fill.
struct FeedbackPromptContext {
  std::int64_t loggedDiffCount;
  Instant now;
  bool onHomeAtOpen;
  bool stackedOnOpen;  // another sheet or prompt already shows at open
  bool crashPromptShownThisSession;
  bool notificationsAllowed;

  friend bool operator==(const FeedbackPromptContext&, const FeedbackPromptContext&) = default;
};

}  // namespace sparefold
