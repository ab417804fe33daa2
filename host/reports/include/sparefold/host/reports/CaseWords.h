#pragma once

#include "sparefold/goals/GoalStatus.h"
#include "sparefold/plans/PlanKind.h"
#include "sparefold/plans/PlanState.h"

namespace sparefold::host {

// A plan's kind and state and a goal's status as words of the user's language, where a table or a
// list shows them to a person; the documents and JSON keep the case names.
struct CaseWords {
  [[nodiscard]] static const char* of(PlanKind kind);
  [[nodiscard]] static const char* of(PlanState state);
  [[nodiscard]] static const char* of(GoalStatus status);
};

}  // namespace sparefold::host
