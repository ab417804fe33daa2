#include "GoalReference.h"

#include <algorithm>
#include <string>

#include "sparefold/host/reports/CaseWords.h"
#include "sparefold/host/reports/TerminalText.h"
#include "sparefold/translation/Text.h"

namespace sparefold::host {
namespace {

// "a1 (active), b2 (archived)": the goals a shared name reaches, as the user can tell them apart.
std::string listed(const std::vector<Goal*>& goals) {
  std::string text;
  for (const Goal* goal : goals) {
    if (!text.empty()) text += ", ";
    text += TerminalText::shown(goal->id()) + " (" + CaseWords::of(goal->status()) + ")";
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
  const std::string shown = TerminalText::shown(typed);
  if (named.empty()) {
    // TRANSLATORS: {} is what was typed.
    return std::unexpected(CommandError::input(field, translation::trf("no goal has the id or name \"{}\"", {shown})));
  }
  if (named.size() > 1) {
    // TRANSLATORS: {0} is the name typed, {1} the number of goals with that name (always 2 or more), {2}
    // their ids with their states ("a1 (active), b2 (archived)").
    return std::unexpected(CommandError::input(
        field,
        translation::trnf("\"{0}\" names {1} goal: {2}; give its id", "\"{0}\" names {1} goals: {2}; give its id",
                          named.size(), {shown, std::to_string(named.size()), listed(named)})));
  }
  return named.front();
}

}  // namespace sparefold::host
