/*
 * Turns the ledger's plans into the rows and snoozes of the check-ins page, and passes the page's
 * changes back to the ledger. of() builds rows in three groups: check-ins waiting for an answer,
 * those still to come, then repeating plans. The changes answer, snooze and add share one path, a
 * function handed to PageChange::run that works on the session it is given. They leave an existing
 * model as it is, so a new one has to be built to show their effect.
 */
#include "sparefold/app/CheckInsModel.h"

#include <algorithm>

#include "sparefold/app/PageChange.h"
#include "sparefold/host/reports/TerminalText.h"
#include "sparefold/json/CaseNames.h"
#include "sparefold/plans/CheckInSnooze.h"
#include "sparefold/plans/PlanState.h"
#include "sparefold/presentation/format/RelativeCountdown.h"
#include "sparefold/translation/Text.h"

namespace sparefold::app {
namespace {

using translation::tr;
using translation::trf;

template <std::size_t count>
std::string captionOf(const std::array<CheckInsModel::Choice, count>& choices, std::string_view name) {
  // A name without a choice is shown as it stands, untranslated. The caption is read as a C
  // string, so it has to end in a null character.
  auto found = std::ranges::find(choices, name, &CheckInsModel::Choice::name);
  if (found == choices.end()) return std::string(name);
  return tr(found->caption.data());
}

CheckInsModel::Row rowOf(const Plan& plan, CheckInsModel::State state, const host::ReportContext& context) {
  CheckInsModel::Row row{.planId = plan.id,
                         .title = plan.label,
                         .amount = context.amount(plan.plannedCents),
                         .state = state,
                         .kind = plan.kind == PlanKind::thinking ? tr("Thinking item") : tr("Planned spend")};
  switch (state) {
    case CheckInsModel::State::waiting:
      // TRANSLATORS: {} is when the check-in fell due (2026-12-16 09:00).
      row.when = trf("Waiting since {}", {host::TerminalText::localMinute(plan.checkInAt, context.calendar)});
      break;
    case CheckInsModel::State::scheduled:
      row.when = presentation::RelativeCountdown::text(context.now, plan.checkInAt, context.money.locale());
      break;
    // The recurrence is dereferenced unchecked: a row may be given this state only when its plan
    // has one, as of() makes sure.
    case CheckInsModel::State::repeats:
      // TRANSLATORS: {} is how often the plan repeats (daily, on weekdays, every two weeks…).
      row.when = trf("Repeats {}", {captionOf(CheckInsModel::repetitions, caseName(plan.recurrence->preset()))});
      break;
  }
  return row;
}

// Repeating plans are left out, since of() lists them apart. The pointers lead into `state.plans`,
// so they hold only while that list stays unchanged.
std::vector<const Plan*> inState(const documents::PersistedState& state, PlanState wanted, Instant now) {
  std::vector<const Plan*> plans;
  for (const Plan& plan : state.plans) {
    if (!plan.recurrence && PlanState::of(plan, now) == wanted) plans.push_back(&plan);
  }
  // The earliest check-in comes first; plans due at the same instant keep the ledger's order.
  std::ranges::stable_sort(plans, {}, [](const Plan* plan) { return plan->checkInAt; });
  return plans;
}

}  // namespace

CheckInsModel CheckInsModel::of(const host::ReportContext& context) {
  CheckInsModel model;
  for (const Plan* plan : inState(context.state, PlanState::waiting, context.now)) {
    model.rows.push_back(rowOf(*plan, State::waiting, context));
  }
  for (const Plan* plan : inState(context.state, PlanState::scheduled, context.now)) {
    model.rows.push_back(rowOf(*plan, State::scheduled, context));
  }
  // Repeating plans keep the ledger's order, with no sorting by time.
  for (const Plan& plan : context.state.plans) {
    if (plan.recurrence) model.rows.push_back(rowOf(plan, State::repeats, context));
  }
  // Only the snoozes offered at `context.now` get in. The name kept as `choice` is the one
  // snooze() takes back.
  for (CheckInSnooze snooze : CheckInSnooze::offered(context.now, context.calendar)) {
    const std::string name(caseName(snooze));
    model.snoozes.push_back({.choice = name, .caption = captionOf(snoozeChoices, name)});
  }
  return model;
}

// Null when no row has the id. The pointer leads into `rows` and is lost once they change or the
// model is replaced.
const CheckInsModel::Row* CheckInsModel::find(std::string_view planId) const {
  auto found = std::ranges::find(rows, planId, &Row::planId);
  return found == rows.end() ? nullptr : &*found;
}

std::expected<Plan, CheckInsModel::FieldError> CheckInsModel::answer(const LogADiffForm::Ledger& ledger,
                                                                     const host::CheckInAnswer& answer) {
  return PageChange::run(ledger, [&](const host::HostSession& session) { return answer.record(session); });
}

std::expected<Plan, CheckInsModel::FieldError> CheckInsModel::snooze(const LogADiffForm::Ledger& ledger,
                                                                     const std::string& planId,
                                                                     const std::string& choice) {
  return PageChange::run(
      ledger, [&](const host::HostSession& session) { return host::CheckInAnswer::snooze(session, planId, choice); });
}

std::expected<Plan, CheckInsModel::FieldError> CheckInsModel::add(const LogADiffForm::Ledger& ledger,
                                                                  const host::PlanInput& plan) {
  return PageChange::run(ledger, [&](const host::HostSession& session) { return plan.add(session); });
}

}  // namespace sparefold::app
