#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "sparefold/intents/IntentKind.h"

namespace sparefold::intents {

// What a sentence asks for: an action, and for the goals perhaps the name of a goal said after
// "my goal" (in matching form: see PhraseMatcher::normalised).
struct SentenceMatch {
  IntentKind intent;
  std::optional<std::string> goalName;

  friend bool operator==(const SentenceMatch&, const SentenceMatch&) = default;
};

// Maps a spoken or typed sentence to an action through the shortcuts' phrases. Case, punctuation and
// the space around and between words do not count; the application's name may be said at the end or
// left out (and with it the word before it, "in" or "with"). A goals phrase with "my goal" or "my goals"
// may have a goal's name after those words.
struct PhraseMatcher {
  [[nodiscard]] static std::optional<SentenceMatch> match(std::string_view sentence);

  // The form sentences, phrases and goal names are compared in: case folded, punctuation dropped,
  // words separated by single spaces. Text that is not UTF-8 has no such form (empty).
  [[nodiscard]] static std::string normalised(std::string_view text);
};

}  // namespace sparefold::intents
