#include "sparefold/app/GoalsModel.h"

#include <algorithm>

#include "sparefold/documents/SharedContainer.h"
#include "sparefold/goals/GoalPace.h"
#include "sparefold/host/reports/GoalsReport.h"
#include "sparefold/host/reports/MilestonesReport.h"
#include "sparefold/platform/PhotoThumbnail.h"
#include "sparefold/presentation/format/GoalFraction.h"
#include "sparefold/presentation/format/GoalProgressFormatting.h"

namespace sparefold::app {
namespace {

std::string paceText(const host::GoalsReport::Line& line) {
  if (line.percentComplete >= 100) return "Reached";
  if (!line.forecast || !line.projectedDay) return "No forecast yet at your pace";
  const bool weeks = line.forecast->unit == GoalPace::Unit::weeks;
  const std::int64_t value = line.forecast->value;
  return "About " + std::to_string(value) + (weeks ? " week" : " month") + (value == 1 ? "" : "s") +
         " to go at your pace, by " + line.projectedDay->value();
}

std::string standingText(WeeklyPlan::Standing standing) {
  switch (standing) {
    case WeeklyPlan::Standing::ahead: return "ahead of the plan";
    case WeeklyPlan::Standing::onPlan: return "on plan";
    case WeeklyPlan::Standing::notYet: return "not there yet";
  }
  return "";
}

std::optional<std::string> ladderText(const Goal& goal, const host::ReportContext& context) {
  if (!goal.weeklyPlan()) return std::nullopt;
  const WeeklyPlan::Progress progress =
      goal.weeklyPlan()->progress(goal.allocatedCents(), context.now, context.calendar);
  return "Week " + std::to_string(progress.week) + " of " + std::to_string(WeeklyPlan::weeks) + ": " +
         context.amount(progress.weekCents) + " this week, " + context.amount(progress.plannedCents) +
         " planned so far, " + standingText(progress.standing);
}

std::optional<std::filesystem::path> photoOf(const Goal& goal, const std::filesystem::path& folder) {
  if (!goal.photoRef() || folder.empty()) return std::nullopt;
  return platform::PhotoThumbnail::file(folder / documents::SharedContainer::goalPhotosFolderName, *goal.photoRef());
}

}  // namespace

GoalsModel GoalsModel::of(const host::ReportContext& context, const std::filesystem::path& folder) {
  GoalsModel model{.goals = {}, .nextMilestones = host::MilestonesReport::make(context).nextLines(context)};
  const host::GoalsReport report = host::GoalsReport::make(context);
  for (const host::GoalsReport::Line& line : report.lines) {
    const Goal& goal = line.goal;
    if (goal.status() != GoalStatus::active) continue;
    const double fraction = presentation::GoalFraction::of(goal);
    model.goals.push_back({.name = goal.name(),
                           .kept = context.amount(goal.allocatedCents()),
                           .target = context.amount(goal.targetCents()),
                           .percent = presentation::GoalProgressFormatting::percent(fraction, context.money.locale()),
                           .fraction = fraction,
                           .id = goal.id(),
                           .photo = photoOf(goal, folder),
                           .pace = paceText(line),
                           .ladder = ladderText(goal, context)});
  }
  return model;
}

}  // namespace sparefold::app
