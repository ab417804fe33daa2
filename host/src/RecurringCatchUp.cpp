/*
 * Brings a ledger up to a given moment: recurring rules yield the Diffs of their elapsed periods,
 * and repeating plans yield an occurrence plan when one is due. Ids decide what is new, so
 * applying it again at the same moment adds nothing twice. The caller learns whether anything
 * changed, including mere bookkeeping.
 */
#include "sparefold/host/RecurringCatchUp.h"

#include <algorithm>
#include <unordered_set>

#include "sparefold/calendar/PeriodKeys.h"
#include "sparefold/recurrence/RecurrenceMoment.h"
#include "sparefold/recurrence/RecurrenceScheduler.h"
#include "sparefold/recurrence/RecurringMaterialiser.h"

namespace sparefold::host {
namespace {

// The materialiser repeats the Diffs of earlier periods with the same ids; only new ids are added,
// so one Diff stays per period, and one the user deleted stays deleted.
bool materialiseRules(documents::PersistedState& state, Instant now, const UserCalendar& calendar) {
  std::unordered_set<std::string> held;
  for (const Decision& decision : state.decisions) held.insert(decision.id());
  bool changed = false;
  for (RecurringRule& rule : state.recurringRules) {
    RecurringMaterialiser::Result result = RecurringMaterialiser::materialise(rule, now, calendar);
    for (Decision& decision : result.decisions) {
      // insert reports false for an id already in the ledger or added earlier in this run, and the
      // set grows as Diffs are added.
      if (!held.insert(decision.id()).second) continue;
      state.decisions.push_back(std::move(decision));
      changed = true;
    }
    // A rule can move on without a new Diff, and that alone must count as a change.
    if (!(result.updatedRule == rule)) {
      rule = std::move(result.updatedRule);
      changed = true;
    }
  }
  return changed;
}

// Splits an instant into local day and minute of the day, so 14:05 becomes 845. Empty when the
// calendar cannot represent the instant.
std::optional<RecurrenceMoment> momentOf(Instant now, const UserCalendar& calendar) {
  std::optional<absl::CivilSecond> local = calendar.civilSecond(now);
  if (!local) return std::nullopt;
  return RecurrenceMoment{.day = PeriodKeys::dayKey(now, calendar), .minutes = local->hour() * 60 + local->minute()};
}

// The occurrence plan of `templatePlan` at `moment`: the template's label, amount, kind, category and
// goal, checked in at the occurrence with the template's own time to answer.
Plan occurrencePlan(const Plan& templatePlan, const RecurrenceMoment& moment, const UserCalendar& calendar) {
  // Reverses the split made in momentOf: 845 minutes give hour 14 and minute 5.
  Instant checkInAt = PeriodKeys::instant(
      {.of = moment.day, .hour = moment.minutes / 60, .minute = moment.minutes % 60, .calendar = calendar});
  return Plan{
      .id = Plan::generatedId(templatePlan.id, moment.key()),
      .label = templatePlan.label,
      .plannedCents = templatePlan.plannedCents,
      .checkInAt = checkInAt,
      .expiresAt = checkInAt + (templatePlan.expiresAt - templatePlan.checkInAt),
      .kind = templatePlan.kind,
      .categoryKey = templatePlan.categoryKey,
      .goalId = templatePlan.goalId,
      .templateId = templatePlan.id,
      .occurrenceKey = moment.key(),
  };
}

// Makes at most one occurrence per template in each call, the one the scheduler reports as due.
bool generatePlanOccurrences(documents::PersistedState& state, Instant now, const UserCalendar& calendar) {
  std::optional<RecurrenceMoment> moment = momentOf(now, calendar);
  if (!moment) return false;
  // New plans wait here, since appending to state.plans inside the loop would invalidate its
  // iteration.
  std::vector<Plan> made;
  for (const Plan& plan : state.plans) {
    if (!plan.recurrence || plan.answeredAt) continue;
    auto last = state.lastGeneratedKeys.find(plan.id);
    std::optional<std::string_view> lastKey;
    if (last != state.lastGeneratedKeys.end()) lastKey = last->second;
    std::optional<RecurrenceMoment> due = RecurrenceScheduler::dueOccurrence(*plan.recurrence, lastKey, *moment);
    if (!due) continue;
    Plan occurrence = occurrencePlan(plan, *due, calendar);
    // Recorded even when the plan turns out to be present already, so the same occurrence is not
    // found due again. lastKey views the old string, which this may overwrite, so it must not be
    // used afterwards.
    state.lastGeneratedKeys.insert_or_assign(plan.id, due->key());
    bool held = std::ranges::any_of(state.plans, [&](const Plan& each) { return each.id == occurrence.id; });
    if (!held) made.push_back(std::move(occurrence));
  }
  bool changed = !made.empty();
  std::ranges::move(made, std::back_inserter(state.plans));
  return changed;
}

}  // namespace

bool RecurringCatchUp::apply(documents::PersistedState& state, Instant now, const UserCalendar& calendar) {
  // Kept for comparison, because a key can advance without a plan being added.
  auto keysBefore = state.lastGeneratedKeys;
  bool changed = materialiseRules(state, now, calendar);
  // The call stands left of || on purpose: the other way round, a changed rule would skip the
  // plans altogether.
  changed = generatePlanOccurrences(state, now, calendar) || changed;
  return changed || keysBefore != state.lastGeneratedKeys;
}

}  // namespace sparefold::host
