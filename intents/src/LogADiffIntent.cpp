/*
 * Opens the logging link and answers with an empty result.
 */
#include "sparefold/intents/LogADiffIntent.h"

namespace sparefold::intents {

IntentResult LogADiffIntent::perform(const DesktopVoice& voice) {
  voice.open("log");
  return {};
}

}  // namespace sparefold::intents
