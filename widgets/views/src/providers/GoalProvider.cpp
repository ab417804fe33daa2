/*
 * Builds the goal widget's entries: sample data for the placeholder and previews, the loaded
 * ledger otherwise. The chosen goal travels as an id only, to be looked up in the entry's snapshot
 * later.
 */
#include "sparefold/widgets/views/providers/GoalProvider.h"

#include <optional>
#include <string>

namespace sparefold::widgets {
namespace {

// Empty when no goal is configured, which lets the entry fall back to its first goal.
std::optional<std::string> configuredGoalID(const GoalWidgetIntent& configuration) {
  if (!configuration.goal) return std::nullopt;
  return configuration.goal->id;
}

}  // namespace

GoalWidgetEntry GoalProvider::placeholder(const WidgetRequest& request) {
  return GoalWidgetEntry{request.now, documents::WidgetLedger::Snapshot::previewWithGoal(), std::nullopt};
}

GoalWidgetEntry GoalProvider::snapshot(const GoalWidgetIntent& configuration, const WidgetRequest& request) {
  documents::WidgetLedger::Snapshot shown =
      request.isPreview ? documents::WidgetLedger::Snapshot::previewWithGoal() : request.loadSnapshot();
  return GoalWidgetEntry{request.now, std::move(shown), configuredGoalID(configuration)};
}

// Holds a single entry for now and asks for a reload once refreshSeconds have passed.
Timeline<GoalWidgetEntry> GoalProvider::timeline(const GoalWidgetIntent& configuration, const WidgetRequest& request) {
  return Timeline<GoalWidgetEntry>{
      {GoalWidgetEntry{request.now, request.loadSnapshot(), configuredGoalID(configuration)}},
      ReloadPolicy::afterInstant(request.now + refreshSeconds)};
}

}  // namespace sparefold::widgets
