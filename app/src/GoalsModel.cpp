#include "sparefold/app/GoalsModel.h"

#include <algorithm>

#include "sparefold/documents/SharedContainer.h"
#include "sparefold/goals/GoalPace.h"
#include "sparefold/host/reports/GoalsReport.h"
#include "sparefold/host/reports/MilestonesReport.h"
#include "sparefold/platform/PhotoThumbnail.h"
#include "sparefold/presentation/format/GoalFraction.h"
#include "sparefold/presentation/format/GoalProgressFormatting.h"
#include "sparefold/translation/Text.h"

namespace sparefold::app {
namespace {

using translation::tr;
using translation::trf;
using translation::trnf;

std::string paceText(const host::GoalsReport::Line& line) {
  // TRANSLATORS: a goal's pace once it holds its whole target.
  if (line.percentComplete >= 100) return tr("Reached");
  if (!line.forecast || !line.projectedDay) return tr("No forecast yet at your pace");
  const std::int64_t value = line.forecast->value;
  const auto count = static_cast<unsigned long>(value);
  const std::string number = std::to_string(value);
  const std::string day = line.projectedDay->value();
  // TRANSLATORS: {0} is how many weeks (or months) the goal needs at the user's pace, {1} the day it is reached.
  if (line.forecast->unit == GoalPace::Unit::weeks) {
    return trnf("About {0} week to go at your pace, by {1}", "About {0} weeks to go at your pace, by {1}", count,
                {number, day});
  }
  return trnf("About {0} month to go at your pace, by {1}", "About {0} months to go at your pace, by {1}", count,
              {number, day});
}

std::string standingText(WeeklyPlan::Standing standing) {
  // TRANSLATORS: how a goal's weekly ladder stands, at the end of "Week 3 of 52: …".
  switch (standing) {
    case WeeklyPlan::Standing::ahead: return tr("ahead of the plan");
    case WeeklyPlan::Standing::onPlan: return tr("on plan");
    // TRANSLATORS: the end of a goal's weekly ladder line: less credited so far than the ladder planned.
    case WeeklyPlan::Standing::notYet: return tr("not there yet");
  }
  return "";
}

std::optional<std::string> ladderText(const Goal& goal, const host::ReportContext& context) {
  if (!goal.weeklyPlan()) return std::nullopt;
  const WeeklyPlan::Progress progress =
      goal.weeklyPlan()->progress(goal.allocatedCents(), context.now, context.calendar);
  // TRANSLATORS: a goal's weekly ladder: {0} is the week it is in, {1} how many weeks it has, {2} the money
  // credited this week, {3} the money the ladder asked for up to now, {4} how it stands (ahead of the plan…).
  return trf("Week {0} of {1}: {2} this week, {3} planned so far, {4}",
             {std::to_string(progress.week), std::to_string(WeeklyPlan::weeks), context.amount(progress.weekCents),
              context.amount(progress.plannedCents), standingText(progress.standing)});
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
