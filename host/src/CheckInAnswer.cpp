/*
 * Records the answer to a plan's check-in, or puts the check-in off. Both paths read the typed
 * choice before touching the ledger, then do their work in a callback given to
 * LedgerChange::apply, where openPlan finds the plan and refuses one that is answered or
 * recurring. An answer may also add a Diff and credit a goal with it. The callback itself returns
 * only success or an error, so the changed plan is carried out in a captured optional.
 */
#include "sparefold/host/CheckInAnswer.h"

#include <algorithm>

#include "CommandSupport.h"
#include "GoalReference.h"
#include "sparefold/host/GoalCredit.h"
#include "sparefold/host/LedgerChange.h"
#include "sparefold/host/RecordCopies.h"
#include "sparefold/plans/CheckInSnooze.h"
#include "sparefold/plans/PlanState.h"
#include "sparefold/translation/Text.h"

namespace sparefold::host {
namespace {

using namespace commandsupport;
using translation::tr;
using translation::trf;

// A plan that can still be answered or put off: neither answered nor a recurring template.
std::expected<Plan*, CommandError> openPlan(documents::PersistedState& state, const std::string& id) {
  // The result points into state.plans, so writing through it changes the ledger's state directly.
  auto plan = findById(state.plans, id, "id", translation::translatable("no plan has the id \"{}\""));
  if (!plan) return plan;
  // TRANSLATORS: {} is the plan's id.
  if ((*plan)->answeredAt)
    return std::unexpected(CommandError::input("id", trf("plan \"{}\" is answered already", {id})));
  if ((*plan)->recurrence) {
    // TRANSLATORS: {} is the plan's id.
    return std::unexpected(CommandError::input("id", trf("plan \"{}\" repeats; its occurrences are answered", {id})));
  }
  return plan;
}

// The Diff an answer makes: the whole planned amount when the purchase was skipped, the part not
// spent when it was bought for less; none when it was bought as planned.
std::expected<std::optional<Decision>, CommandError> answerDiff(const HostSession& session, const Plan& plan,
                                                                bool skipped, const std::optional<std::string>& typed,
                                                                const Plan::ResolvedAnswer& resolved) {
  // Stays zero for a skipped purchase, which makes the whole planned amount the Diff.
  Money actual = Money::zero;
  if (typed) {
    // TRANSLATORS: --actual and "bought" stay as they are.
    if (skipped) return std::unexpected(CommandError::usage(tr("--actual goes with \"bought\" only")));
    auto amount = session.amounts.read("actual", *typed);
    if (!amount) return std::unexpected(amount.error());
    actual = *amount;
  }
  // With 5000 cents planned, buying for 4200 goes on to make a Diff of 800, while buying for 5000
  // or more, or with no amount typed, ends here. The empty optional means success without a Diff,
  // which callers must keep apart from an error.
  if (!skipped && (!typed || actual >= plan.plannedCents)) return std::optional<Decision>{};
  auto decision = Decision::make({.id = RecordCopies::newId(),
                                  .occurredAt = session.now,
                                  .calendar = session.calendar,
                                  .label = plan.label,
                                  .categoryKey = resolved.categoryKey,
                                  .baselineCents = plan.plannedCents,
                                  .actualCents = actual});
  // A planned amount of zero gets this far only when skipped: a bought plan has passed the test
  // above, so it was planned at more than was spent.
  if (!decision) return std::unexpected(CommandError::input("amount", tr("the plan's amount must be more than zero")));
  return std::optional<Decision>(std::move(*decision));
}

}  // namespace

std::expected<Plan, CommandError> CheckInAnswer::record(const HostSession& session) const {
  // Checked up front, so that the callback can treat any outcome other than "skipped" as bought.
  if (outcome != "bought" && outcome != "skipped") {
    // TRANSLATORS: {} is the answer typed; bought and skipped stay as they are.
    return std::unexpected(CommandError::input("answer", trf("\"{}\" is not one of bought, skipped", {outcome})));
  }
  std::optional<Plan> answered;
  auto changed =
      LedgerChange::apply(session, [&](documents::PersistedState& state) -> std::expected<void, CommandError> {
        auto plan = openPlan(state, planId);
        if (!plan) return std::unexpected(plan.error());
        std::optional<std::string> chosenGoal = goal;
        // The typed reference is replaced by the id of the goal it finds. One that finds no goal
        // stops the answer even if no Diff would come of it.
        if (chosenGoal) {
          auto found = GoalReference::find(state.goals, *chosenGoal, "goal");
          if (!found) return std::unexpected(found.error());
          chosenGoal = (*found)->id();
        }
        // Used twice: its category goes on the Diff, and its goal receives the credit.
        Plan::ResolvedAnswer resolved = (*plan)->resolvedForAnswer(category, chosenGoal);
        auto diff = answerDiff(session, **plan, outcome == "skipped", actual, resolved);
        // The plan is marked answered only after the Diff has been worked out without error.
        if (!diff) return std::unexpected(diff.error());
        (*plan)->answeredAt = session.now;
        // A plan bought as planned is still marked answered, but gets no decisionId and credits no
        // goal.
        if (*diff) {
          (*plan)->decisionId = (*diff)->id();
          // The ledger takes a copy, so the amount and id can still be read from diff for the
          // credit below.
          state.decisions.push_back(**diff);
          if (resolved.goalId) {
            auto credited = GoalCredit::forDiff(session, state, *resolved.goalId, (*diff)->diffCents(), (*diff)->id());
            if (!credited) return std::unexpected(credited.error());
          }
        }
        // Copied last, so the plan returned carries both the answer's time and its Diff's id.
        answered = **plan;
        return {};
      });
  if (!changed) return std::unexpected(changed.error());
  // The callback sets this just before it reports success, so it holds a plan once the error check
  // is passed.
  return std::move(*answered);
}

std::expected<Plan, CommandError> CheckInAnswer::snooze(const HostSession& session, const std::string& planId,
                                                        const std::string& choice) {
  auto snooze = readCase<CheckInSnooze>("choice", choice);
  if (!snooze) return std::unexpected(snooze.error());
  std::optional<Plan> snoozed;
  auto changed =
      LedgerChange::apply(session, [&](documents::PersistedState& state) -> std::expected<void, CommandError> {
        auto plan = openPlan(state, planId);
        if (!plan) return std::unexpected(plan.error());
        // Stricter than recording an answer, which takes any open plan: only a plan now waiting
        // for its check-in can be put off.
        if (PlanState::of(**plan, session.now) != PlanState::waiting) {
          // TRANSLATORS: {} is the plan's id.
          return std::unexpected(
              CommandError::input("id", trf("plan \"{}\" is not waiting for its check-in", {planId})));
        }
        // The choices depend on the time of day, so a valid name may still be refused. The same
        // session.now decides what is offered and when the next check-in falls.
        std::vector<CheckInSnooze> offered = CheckInSnooze::offered(session.now, session.calendar);
        if (std::ranges::find(offered, *snooze) == offered.end()) {
          // TRANSLATORS: {} is the choice typed (thisEvening, …), which stays as it is.
          return std::unexpected(CommandError::input("choice", trf("{} is not offered now", {caseName(*snooze)})));
        }
        **plan = (*plan)->snoozed(snooze->checkInAt(session.now, session.calendar));
        // Taken after the plan is replaced, so the caller sees the new check-in time.
        snoozed = **plan;
        return {};
      });
  if (!changed) return std::unexpected(changed.error());
  return std::move(*snoozed);
}

}  // namespace sparefold::host
