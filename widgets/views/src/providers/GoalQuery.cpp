/*
 * Offers the ledger's goals as choices for configuring a widget. The overloads taking a request
 * load a snapshot and pass it to the overload of the same name that does the work, so each such
 * call reads the ledger anew.
 */
#include "sparefold/widgets/views/providers/GoalQuery.h"

#include <algorithm>

namespace sparefold::widgets {

std::vector<GoalEntity> GoalQuery::entities(const std::vector<std::string>& identifiers, const WidgetRequest& request) {
  return entities(identifiers, request.loadSnapshot());
}

std::vector<GoalEntity> GoalQuery::suggestedEntities(const WidgetRequest& request) {
  return suggestedEntities(request.loadSnapshot());
}

std::optional<GoalEntity> GoalQuery::defaultResult(const WidgetRequest& request) {
  return defaultResult(request.loadSnapshot());
}

// Results follow the order of the snapshot's goals, not that of the identifiers. Identifiers
// without a goal are skipped, and repeated ones do not repeat a result.
std::vector<GoalEntity> GoalQuery::entities(const std::vector<std::string>& identifiers,
                                            const documents::WidgetLedger::Snapshot& snapshot) {
  std::vector<GoalEntity> found;
  for (const Goal& goal : snapshot.goals) {
    if (std::ranges::find(identifiers, goal.id()) != identifiers.end()) found.push_back(GoalEntity::of(goal));
  }
  return found;
}

std::vector<GoalEntity> GoalQuery::suggestedEntities(const documents::WidgetLedger::Snapshot& snapshot) {
  std::vector<GoalEntity> suggested;
  suggested.reserve(snapshot.goals.size());
  for (const Goal& goal : snapshot.goals) suggested.push_back(GoalEntity::of(goal));
  return suggested;
}

// The first goal, matching what GoalWidgetEntry::goal() shows when none is configured.
std::optional<GoalEntity> GoalQuery::defaultResult(const documents::WidgetLedger::Snapshot& snapshot) {
  if (snapshot.goals.empty()) return std::nullopt;
  return GoalEntity::of(snapshot.goals.front());
}

}  // namespace sparefold::widgets
