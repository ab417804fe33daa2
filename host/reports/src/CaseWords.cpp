#include "sparefold/host/reports/CaseWords.h"

#include "sparefold/translation/Text.h"

namespace sparefold::host {

using translation::trc;

const char* CaseWords::of(PlanKind kind) {
  // TRANSLATORS: the kinds of plan: a planned purchase, and an item to think about.
  if (kind == PlanKind::thinking) return trc("plan kind", "thinking");
  return trc("plan kind", "spend");
}

const char* CaseWords::of(PlanState state) {
  // TRANSLATORS: a plan's state: its check-in still to come, waiting for an answer, answered, or lapsed.
  switch (state.value()) {
    case PlanState::Case::scheduled: return trc("plan state", "scheduled");
    case PlanState::Case::waiting: return trc("plan state", "waiting");
    case PlanState::Case::answered: return trc("plan state", "answered");
    case PlanState::Case::expired: return trc("plan state", "expired");
  }
  return trc("plan state", "scheduled");
}

const char* CaseWords::of(GoalStatus status) {
  // TRANSLATORS: a goal's status: still saved for, reached, or archived.
  switch (status) {
    case GoalStatus::active: return trc("goal status", "active");
    case GoalStatus::achieved: return trc("goal status", "achieved");
    case GoalStatus::archived: return trc("goal status", "archived");
  }
  return trc("goal status", "active");
}

const char* CaseWords::of(RecurringPeriodUnit unit) {
  // TRANSLATORS: how often a recurring Diff keeps its money, after the amount ("€15.00 monthly").
  switch (unit) {
    case RecurringPeriodUnit::weekly: return trc("recurring period", "weekly");
    case RecurringPeriodUnit::monthly: return trc("recurring period", "monthly");
    case RecurringPeriodUnit::annual: return trc("recurring period", "annual");
  }
  return trc("recurring period", "monthly");
}

const char* CaseWords::of(RecurringRuleStatus status) {
  // TRANSLATORS: a recurring Diff's status: still running, or ended.
  if (status == RecurringRuleStatus::ended) return trc("recurring status", "ended");
  return trc("recurring status", "active");
}

}  // namespace sparefold::host
