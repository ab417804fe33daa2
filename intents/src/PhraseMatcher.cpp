#include "sparefold/intents/PhraseMatcher.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/ustring.h>

#include <array>
#include <vector>

#include "sparefold/intents/SparefoldShortcuts.h"

namespace sparefold::intents {
namespace {

// Far more than anyone says or types at once; a longer text is not a sentence.
constexpr std::size_t maxSentenceBytes = 64 * 1024;

// Apostrophes vanish ("What's" and "Whats" are the same word); any other punctuation parts words.
bool isApostrophe(UChar32 c) { return c == u'\'' || c == u'\u2019' || c == u'\u02BC'; }

bool endsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The words that join a phrase to the application's name; left out together with the name.
std::string_view withoutTrailingJoiner(std::string_view phrase) {
  for (std::string_view joiner : {std::string_view(" in"), std::string_view(" with")}) {
    if (endsWith(phrase, joiner)) return phrase.substr(0, phrase.size() - joiner.size());
  }
  return phrase;
}

// The two ways a phrase may be said: with the application's name, or without it.
bool saysPhrase(const std::string& sentence, std::string_view phrase, const std::string& application) {
  std::string norm = PhraseMatcher::normalised(phrase);
  return sentence == norm + " " + application || sentence == withoutTrailingJoiner(norm);
}

// "how close am i to my goal", "show my goal", "my goal": what a goal's name may follow.
std::vector<std::string> goalNameLeads() {
  static constexpr std::string_view myGoal = "my goal";
  std::vector<std::string> leads;
  for (const AppShortcut& shortcut : SparefoldShortcuts::all()) {
    if (shortcut.intent != IntentKind::showGoals) continue;
    for (std::string_view phrase : shortcut.phrases) {
      std::string norm = PhraseMatcher::normalised(phrase);
      auto at = norm.find(myGoal);
      if (at != std::string::npos) leads.push_back(norm.substr(0, at + myGoal.size()));
    }
  }
  return leads;
}

// The goal's name in "<lead> NAME" or "<lead>s NAME", either perhaps followed by "in <application>" or
// "<application>"; nothing when no name is said.
std::optional<std::string> goalNameAfter(std::string_view sentence, std::string_view lead,
                                         const std::string& application) {
  if (!sentence.starts_with(lead)) return std::nullopt;
  std::string_view rest = sentence.substr(lead.size());
  if (rest.starts_with("s")) rest.remove_prefix(1);
  for (const std::string& ending : {" in " + application, " " + application}) {
    if (endsWith(rest, ending)) {
      rest.remove_suffix(ending.size());
      break;
    }
  }
  if (!rest.starts_with(" ") || rest.size() == 1) return std::nullopt;
  return std::string(rest.substr(1));
}

}  // namespace

std::string PhraseMatcher::normalised(std::string_view text) {
  if (text.size() > maxSentenceBytes) return {};
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = 0;
  std::u16string units(text.size(), u'\0');
  u_strFromUTF8(units.data(), static_cast<int32_t>(units.size()), &length, text.data(),
                static_cast<int32_t>(text.size()), &status);
  if (U_FAILURE(status)) return {};
  icu::UnicodeString folded(units.data(), length);
  folded.foldCase();
  icu::UnicodeString words;
  bool pendingSpace = false;
  for (int32_t index = 0; index < folded.length(); index = folded.moveIndex32(index, 1)) {
    UChar32 c = folded.char32At(index);
    if (isApostrophe(c)) continue;
    if (u_ispunct(c) || u_isUWhiteSpace(c) || u_iscntrl(c)) {
      pendingSpace = !words.isEmpty();
      continue;
    }
    if (pendingSpace) words.append(u' ');
    pendingSpace = false;
    words.append(c);
  }
  std::string normalisedText;
  words.toUTF8String(normalisedText);
  return normalisedText;
}

std::optional<SentenceMatch> PhraseMatcher::match(std::string_view sentence) {
  std::string said = normalised(sentence);
  if (said.empty()) return std::nullopt;
  std::string application = normalised(SparefoldShortcuts::applicationName);
  for (const AppShortcut& shortcut : SparefoldShortcuts::all()) {
    for (std::string_view phrase : shortcut.phrases) {
      if (saysPhrase(said, phrase, application)) return SentenceMatch{shortcut.intent, std::nullopt};
    }
  }
  static const std::vector<std::string> leads = goalNameLeads();
  for (const std::string& lead : leads) {
    if (auto name = goalNameAfter(said, lead, application))
      return SentenceMatch{IntentKind::showGoals, std::move(name)};
  }
  return std::nullopt;
}

}  // namespace sparefold::intents
