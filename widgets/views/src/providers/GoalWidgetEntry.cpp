/*
 * Finds the entry's goal by its configured id, falling back to the first goal if the id is unset
 * or no longer matches.
 */
#include "sparefold/widgets/views/providers/GoalWidgetEntry.h"

#include <algorithm>

namespace sparefold::widgets {

const Goal* GoalWidgetEntry::goal() const {
  const std::vector<Goal>& goals = snapshot.goals;
  if (goals.empty()) return nullptr;
  if (goalID) {
    const auto configured = std::ranges::find(goals, *goalID, &Goal::id);
    if (configured != goals.end()) return &*configured;
  }
  return &goals.front();
}

}  // namespace sparefold::widgets
