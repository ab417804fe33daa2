/*
 * Turns the voice document's goals into entities and narrows that same list by id, so both queries
 * keep to the app lock.
 */
#include "sparefold/intents/GoalQuery.h"

#include <algorithm>

namespace sparefold::intents {

std::vector<GoalEntity> GoalQuery::suggestedEntities(const DesktopVoice& voice) {
  auto snapshot = voice.loadSnapshot();
  if (!snapshot || voice.appLockIsOn()) return {};
  std::vector<GoalEntity> entities;
  entities.reserve(snapshot->goals.size());
  for (const documents::VoiceDocument::Goal& goal : snapshot->goals) entities.push_back({goal.id, goal.name});
  return entities;
}

std::vector<GoalEntity> GoalQuery::entities(const DesktopVoice& voice, std::span<const std::string> identifiers) {
  std::vector<GoalEntity> entities = suggestedEntities(voice);
  // Erasing from the suggested list keeps the document's order; unknown or repeated identifiers
  // add nothing.
  std::erase_if(entities, [&](const GoalEntity& entity) {
    return std::ranges::find(identifiers, entity.id) == identifiers.end();
  });
  return entities;
}

}  // namespace sparefold::intents
