#include "sparefold/app/GoalsModel.h"

#include "sparefold/presentation/format/GoalFraction.h"
#include "sparefold/presentation/format/GoalProgressFormatting.h"

namespace sparefold::app {

GoalsModel GoalsModel::of(const host::ReportContext& context) {
  GoalsModel model;
  for (const Goal& goal : context.state.goals) {
    if (goal.status() != GoalStatus::active) continue;
    const double fraction = presentation::GoalFraction::of(goal);
    model.goals.push_back({.name = goal.name(),
                           .kept = context.amount(goal.allocatedCents()),
                           .target = context.amount(goal.targetCents()),
                           .percent = presentation::GoalProgressFormatting::percent(fraction, context.money.locale()),
                           .fraction = fraction});
  }
  return model;
}

}  // namespace sparefold::app
