#pragma once

#include <string>
#include <string_view>

namespace sparefold::intents {

// The voice document's sentences in the user's language. sparefold writes them in English whatever
// the language, so the document is the same for every reader; the voice answers recognise the
// sentences it writes and say them again in the user's words, with the amounts as written. A
// sentence of any other shape is said as it stands.
struct SpokenSentences {
  // "No Diffs logged yet this week." or "This week you kept €12.50 with 3 Diffs."
  [[nodiscard]] static std::string week(std::string_view english);
  // "<name>: €45.00 of €120.00 saved, 37 percent." for the goal called `name`.
  [[nodiscard]] static std::string goalLine(std::string_view english, std::string_view name);
};

}  // namespace sparefold::intents
