/*
 * Speaks the snapshot's week line through SpokenSentences; without a snapshot or week line, or
 * with the app lock on, opens "week" and speaks the fallback.
 */
#include "sparefold/intents/ShowThisWeekIntent.h"

#include <string>

#include "sparefold/intents/SpokenSentences.h"
#include "sparefold/translation/Text.h"

namespace sparefold::intents {

IntentResult ShowThisWeekIntent::perform(const DesktopVoice& voice) {
  auto snapshot = voice.loadSnapshot();
  if (snapshot && snapshot->week && !voice.appLockIsOn()) return {.dialog = SpokenSentences::week(*snapshot->week)};
  voice.open("week");
  return {.dialog = translation::tr(fallbackDialog)};
}

}  // namespace sparefold::intents
