#pragma once

#include "sparefold/goals/GoalStatus.h"
#include "sparefold/plans/PlanKind.h"
#include "sparefold/plans/PlanState.h"
#include "sparefold/recurrence/RecurringPeriodUnit.h"
#include "sparefold/recurrence/RecurringRuleStatus.h"

namespace sparefold::host {

// A plan's kind and state, a goal's status and a recurring Diff's period and status as words of the user's language,
// where a table or a list shows them to a person; the documents and JSON keep the case names.
struct CaseWords {
  [[nodiscard]] static const char* of(PlanKind kind);
  [[nodiscard]] static const char* of(PlanState state);
  [[nodiscard]] static const char* of(GoalStatus status);
  [[nodiscard]] static const char* of(RecurringPeriodUnit unit);
  [[nodiscard]] static const char* of(RecurringRuleStatus status);
};

}  // namespace sparefold::host
