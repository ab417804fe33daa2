#pragma once

#include <string>

#include "sparefold/calendar/Instant.h"
#include "sparefold/calendar/UserCalendar.h"
#include "sparefold/documents/PersistedState.h"
#include "sparefold/documents/VoiceDocument.h"

namespace sparefold::presentation {
class MoneyFormatter;
}  // namespace sparefold::presentation

namespace sparefold::host {

// The sentences of the voice document, composed from the ledger with money shown the way the widgets
// show it: the voice answers speak them as they are written.
struct VoiceSentences {
  // The voice document of `state` at `now`: this week's sentence and every active goal in ledger order.
  static documents::VoiceDocument document(const documents::PersistedState& state, Instant now,
                                           const UserCalendar& calendar, const presentation::MoneyFormatter& money);

  static std::string weekSentence(const documents::PersistedState& state, Instant now, const UserCalendar& calendar,
                                  const presentation::MoneyFormatter& money);
  static std::string goalLine(const sparefold::Goal& goal, const presentation::MoneyFormatter& money);
  // allocated / target, within 0…1; 0 for a target of zero or less.
  static double fraction(const sparefold::Goal& goal);
};

}  // namespace sparefold::host
