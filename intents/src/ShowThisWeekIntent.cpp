/*
 * Says the week's sentence if the document has one and the lock is off; otherwise opens the week's
 * link.
 */
#include "sparefold/intents/ShowThisWeekIntent.h"

#include <string>

namespace sparefold::intents {

IntentResult ShowThisWeekIntent::perform(const DesktopVoice& voice) {
  auto snapshot = voice.loadSnapshot();
  if (snapshot && snapshot->week && !voice.appLockIsOn()) return {.dialog = std::move(*snapshot->week)};
  voice.open("week");
  return {.dialog = std::string(fallbackDialog)};
}

}  // namespace sparefold::intents
