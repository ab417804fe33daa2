/*
 * Answers a question about goals from one snapshot of the document. A goal already named by id
 * wins, then a sole goal; otherwise the user is asked to pick. When nothing can be told, the goals
 * view opens and a fallback dialog is spoken.
 */
#include "sparefold/intents/ShowGoalsIntent.h"

#include <algorithm>
#include <string>
#include <vector>

#include "sparefold/intents/SpokenSentences.h"
#include "sparefold/translation/Text.h"

namespace sparefold::intents {
namespace {

using Goal = documents::VoiceDocument::Goal;

IntentResult show(const Goal& goal) {
  return {.dialog = SpokenSentences::goalLine(goal.line, goal.name), .snippet = goal};
}

IntentResult fallBack(const DesktopVoice& voice) {
  voice.open("goals");
  return {.dialog = translation::tr(ShowGoalsIntent::fallbackDialog)};
}

// The pointer refers into `goals`, so it is valid only while that vector lives unchanged; null
// when no id matches.
const Goal* withId(const std::vector<Goal>& goals, const std::string& id) {
  auto found = std::ranges::find(goals, id, &Goal::id);
  return found == goals.end() ? nullptr : &*found;
}

}  // namespace

std::expected<IntentResult, GoalQuestionError> ShowGoalsIntent::perform(const DesktopVoice& voice,
                                                                        GoalQuestion& question) const {
  auto snapshot = voice.loadSnapshot();
  // The snapshot is tested first because the later tests and lines dereference it; with the lock
  // on, no goal is spoken.
  if (!snapshot || voice.appLockIsOn() || snapshot->goals.empty()) return fallBack(voice);
  const std::vector<Goal>& goals = snapshot->goals;
  // An id not in the snapshot falls through to the choices below.
  if (goal) {
    if (const Goal* named = withId(goals, goal->id)) return show(*named);
  }
  if (goals.size() == 1) return show(goals.front());

  std::vector<GoalEntity> offered;
  offered.reserve(goals.size());
  for (const Goal& each : goals) offered.push_back({each.id, each.name});
  auto picked = question.ask(offered, translation::tr(questionDialog));
  // A failed question returns its error to the caller without opening the application.
  if (!picked) return std::unexpected(std::move(picked.error()));
  // The pick is looked up in the document read at the start, so the answer matches the question.
  if (const Goal* chosen = withId(goals, picked->id)) return show(*chosen);
  return fallBack(voice);
}

}  // namespace sparefold::intents
