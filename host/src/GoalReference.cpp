#include "GoalReference.h"

#include <algorithm>
#include <string>

#include "sparefold/host/reports/TerminalText.h"
#include "sparefold/json/CaseNames.h"

namespace sparefold::host {
namespace {

// "a1 (active), b2 (archived)": the goals a shared name reaches, as the user can tell them apart.
std::string listed(const std::vector<Goal*>& goals) {
  std::string text;
  for (const Goal* goal : goals) {
    if (!text.empty()) text += ", ";
    text += TerminalText::shown(goal->id()) + " (" + std::string(caseName(goal->status())) + ")";
  }
  return text;
}

}  // namespace

std::expected<Goal*, CommandError> GoalReference::find(std::vector<Goal>& goals, std::string_view typed,
                                                       std::string_view field) {
  auto byId = std::ranges::find(goals, typed, &Goal::id);
  if (byId != goals.end()) return &*byId;
  std::vector<Goal*> named;
  for (Goal& goal : goals) {
    if (goal.name() == typed) named.push_back(&goal);
  }
  std::string quoted = "\"" + TerminalText::shown(typed) + "\"";
  if (named.empty()) return std::unexpected(CommandError::input(field, "no goal has the id or name " + quoted));
  if (named.size() > 1) {
    return std::unexpected(CommandError::input(
        field, quoted + " names " + std::to_string(named.size()) + " goals: " + listed(named) + "; give its id"));
  }
  return named.front();
}

}  // namespace sparefold::host
