/*
 * Answers the three things the desktop's search needs: which ids match, how they are shown, and
 * what happens when one is activated. An id carries its kind as a prefix, and that text is all
 * that links the three calls, since nothing is remembered between them. The voice document is
 * therefore loaded again for each listing, and an id from an earlier search may no longer lead to
 * anything.
 */
#include "sparefold/intents/cli/SearchProvider.h"

#include <gio/gio.h>

#include <algorithm>
#include <filesystem>
#include <optional>

#include "sparefold/intents/GoalSiriCard.h"
#include "sparefold/intents/LogADiffIntent.h"
#include "sparefold/intents/PhraseMatcher.h"
#include "sparefold/intents/ShowGoalsIntent.h"
#include "sparefold/intents/ShowThisWeekIntent.h"
#include "sparefold/intents/SparefoldShortcuts.h"
#include "sparefold/intents/SpokenSentences.h"
#include "sparefold/json/CaseNames.h"
#include "sparefold/platform/Handles.h"
#include "sparefold/platform/LinkOpening.h"
#include "sparefold/translation/Text.h"

namespace sparefold::intents {
namespace {

constexpr std::string_view goalPrefix = "goal:";
constexpr std::string_view actionPrefix = "action:";

// A search cannot ask which goal was meant: every goal is a result of its own.
class NoQuestion final : public GoalQuestion {
 public:
  std::expected<GoalEntity, GoalQuestionError> ask(std::span<const GoalEntity>, std::string_view) override {
    // The error makes the intent fail, and showGoal answers that by opening the goals in the
    // application.
    return std::unexpected(GoalQuestionError{"the search cannot ask which goal"});
  }
};

// Whether `term` begins a word of `text` (both normalised), as the desktop's own searches match.
bool beginsAWord(const std::string& text, const std::string& term) {
  // The search resumes one character on, since an early hit may lie inside a word: for "car" in
  // "oscar car" the hit at 2 follows an "s", the one at 6 follows a space and counts.
  for (auto at = text.find(term); at != std::string::npos; at = text.find(term, at + 1)) {
    if (at == 0 || text[at - 1] == ' ') return true;
  }
  return false;
}

bool matchesEveryTerm(const std::string& text, const std::vector<std::string>& terms) {
  return std::ranges::all_of(terms, [&](const std::string& term) {
    std::string said = PhraseMatcher::normalised(term);
    // A term with nothing left after normalising fails the whole search. Without the check, find
    // would locate the empty text at 0 and the term would match everything.
    return !said.empty() && beginsAWord(text, said);
  });
}

// What an action is found by: its short title in the user's language and in English, and every phrase
// as said.
std::string searchableText(const AppShortcut& shortcut) {
  std::string text = PhraseMatcher::normalised(translation::tr(shortcut.shortTitle));
  if (text != PhraseMatcher::normalised(shortcut.shortTitle))
    text += " | " + PhraseMatcher::normalised(shortcut.shortTitle);
  // The space after the bar is what lets beginsAWord accept the first word of each appended part.
  for (std::string_view phrase : shortcut.phrases)
    text += " | " + PhraseMatcher::normalised(SparefoldShortcuts::spoken(phrase));
  return text;
}

// The one place where action ids are built. shortcutWithId compares against its output instead of
// taking an id apart, so both sides change together.
std::string actionId(IntentKind intent) { return std::string(actionPrefix) + std::string(caseName(intent)); }

const AppShortcut* shortcutWithId(std::string_view id) {
  for (const AppShortcut& shortcut : SparefoldShortcuts::all()) {
    if (actionId(shortcut.intent) == id) return &shortcut;
  }
  return nullptr;
}

// The card is drawn into the user's runtime folder, private to the user, and shown by the desktop's
// image viewer.
void showCard(const GoalSiriCard& card) {
  std::filesystem::path folder = std::filesystem::path(g_get_user_runtime_dir()) / "sparefold-intents";
  std::error_code error;
  // Errors are collected rather than thrown and not looked at: if the folder is unusable, writing
  // the PNG fails below and no card is shown.
  std::filesystem::create_directories(folder, error);
  // Replaces the folder's permissions, so that group and others lose any access the umask left
  // them.
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all, error);
  // The name is fixed, so each card overwrites the one before and files do not pile up.
  std::filesystem::path file = folder / "goal-card.png";
  if (!card.writePng(file)) return;
  platform::GTextHandle uri(g_filename_to_uri(file.c_str(), nullptr, nullptr));
  if (uri) platform::openLink(uri.get(), std::nullopt);
}

void showGoal(const DesktopVoice& voice, std::optional<GoalEntity> goal) {
  NoQuestion question;
  auto result = ShowGoalsIntent{.goal = std::move(goal)}.perform(voice, question);
  if (!result) {
    // Reached when the intent fails, for example because it had to ask which goal.
    voice.open("goals");
    return;
  }
  if (result->snippet) showCard(GoalSiriCard::of(*result->snippet, voice));
}

}  // namespace

std::vector<std::string> SearchProvider::results(const DesktopVoice& voice, const std::vector<std::string>& terms) {
  // Without terms, matchesEveryTerm would be true for every text and list everything.
  if (terms.empty() || voice.appLockIsOn()) return {};
  std::vector<std::string> ids;
  // With no snapshot to load, the goals are left out but the actions can still be found.
  if (auto snapshot = voice.loadSnapshot()) {
    for (const documents::VoiceDocument::Goal& goal : snapshot->goals) {
      if (matchesEveryTerm(PhraseMatcher::normalised(goal.name), terms))
        ids.push_back(std::string(goalPrefix) + goal.id);
    }
  }
  for (const AppShortcut& shortcut : SparefoldShortcuts::all()) {
    if (matchesEveryTerm(searchableText(shortcut), terms)) ids.push_back(actionId(shortcut.intent));
  }
  return ids;
}

std::vector<SearchProvider::Meta> SearchProvider::metas(const DesktopVoice& voice,
                                                        const std::vector<std::string>& ids) {
  // While the app lock is on there is no snapshot, so goal ids yield no entry and this week's
  // action keeps its phrase. This matters for ids handed out before the lock was turned on.
  auto snapshot = voice.appLockIsOn() ? std::nullopt : voice.loadSnapshot();
  std::vector<Meta> found;
  for (const std::string& id : ids) {
    if (const AppShortcut* shortcut = shortcutWithId(id)) {
      // Relies on each shortcut having at least one phrase.
      std::string description = SparefoldShortcuts::spoken(shortcut->phrases.front());
      if (shortcut->intent == IntentKind::showThisWeek && snapshot && snapshot->week)
        description = SpokenSentences::week(*snapshot->week);
      found.push_back({id, translation::tr(shortcut->shortTitle), description});
    } else if (id.starts_with(goalPrefix) && snapshot) {
      // The part after the prefix is the goal's id: "goal:42" looks for "42". A goal gone since
      // the search is skipped.
      auto goal = std::ranges::find(snapshot->goals, id.substr(goalPrefix.size()), &documents::VoiceDocument::Goal::id);
      if (goal != snapshot->goals.end())
        found.push_back({id, goal->name, SpokenSentences::goalLine(goal->line, goal->name)});
    }
  }
  return found;
}

void SearchProvider::activate(const DesktopVoice& voice, std::string_view id) {
  if (id.starts_with(goalPrefix)) {
    // The name stays empty, since the result id carries only the goal's id.
    showGoal(voice, GoalEntity{.id = std::string(id.substr(goalPrefix.size())), .name = {}});
    return;
  }
  const AppShortcut* shortcut = shortcutWithId(id);
  if (shortcut == nullptr) return;
  switch (shortcut->intent) {
    // The returned dialog is dropped, as there is nowhere to print it; only what performing does
    // remains.
    case IntentKind::logADiff: (void)LogADiffIntent::perform(voice); return;
    case IntentKind::showThisWeek: (void)ShowThisWeekIntent::perform(voice); return;
    case IntentKind::showGoals: showGoal(voice, std::nullopt); return;
  }
}

}  // namespace sparefold::intents
