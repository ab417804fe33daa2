/*
 * Answers goal look-ups by loading a fresh snapshot on each call and turning its goals into
 * entities in the snapshot's order.
 */
#include "sparefold/widgets/views/GoalQuery.h"

#include <algorithm>

namespace sparefold {

std::vector<GoalEntity> GoalQuery::entities(const std::vector<std::string>& identifiers,
                                            const WidgetRequest& request) {
  std::vector<GoalEntity> found;
  // Iterating over the member keeps the whole temporary snapshot alive until the loop ends.
  for (const Goal& goal : request.loadSnapshot().goals) {
    // Walking goals rather than identifiers means an identifier given twice adds nothing extra,
    // and one that matches no goal is dropped silently.
    if (std::ranges::find(identifiers, goal.id()) != identifiers.end()) found.push_back(GoalEntity::of(goal));
  }
  return found;
}

std::vector<GoalEntity> GoalQuery::suggestedEntities(const WidgetRequest& request) {
  std::vector<GoalEntity> suggested;
  for (const Goal& goal : request.loadSnapshot().goals) suggested.push_back(GoalEntity::of(goal));
  return suggested;
}

std::optional<GoalEntity> GoalQuery::defaultResult(const WidgetRequest& request) {
  const std::vector<Goal> goals = request.loadSnapshot().goals;
  if (goals.empty()) return std::nullopt;
  return GoalEntity::of(goals.front());
}

}  // namespace sparefold
