#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sparefold/calendar/Instant.h"
#include "sparefold/calendar/UserCalendar.h"
#include "sparefold/json/Codec.h"
#include "sparefold/documents/PersistedState.h"

namespace sparefold::presentation {
class MoneyFormatter;
}  // namespace sparefold::presentation

namespace sparefold::host {

// "voice.json", what voice and shortcut answers speak: a finished sentence about this week's Diffs
// and, for each active goal in ledger order, a sentence about its progress with its photo and its
// progress as a fraction of 1.
struct VoiceDocument {
  static constexpr std::string_view fileName = "voice.json";

  struct Goal {
    std::string id;
    std::string name;
    std::string line;
    std::optional<std::string> photoRef;
    bool darkText = false;
    double fraction = 0;  // 0…1
  };

  std::string week;
  std::vector<Goal> goals;

  static VoiceDocument of(const documents::PersistedState& state, Instant now, const UserCalendar& calendar,
                          const presentation::MoneyFormatter& money);

  static std::string weekSentence(const documents::PersistedState& state, Instant now, const UserCalendar& calendar,
                                  const presentation::MoneyFormatter& money);
  static std::string goalLine(const sparefold::Goal& goal, const presentation::MoneyFormatter& money);
  // allocated / target, within 0…1; 0 for a target of zero or less.
  static double fraction(const sparefold::Goal& goal);
};

}  // namespace sparefold::host

namespace sparefold::json {
template <>
struct Codec<host::VoiceDocument::Goal> {
  static void encode(Writer& writer, const host::VoiceDocument::Goal& goal);
};
template <>
struct Codec<host::VoiceDocument> {
  static void encode(Writer& writer, const host::VoiceDocument& document);
};
}  // namespace sparefold::json

