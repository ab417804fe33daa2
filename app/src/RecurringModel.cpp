#include "sparefold/app/RecurringModel.h"

#include "sparefold/app/PageChange.h"
#include "sparefold/json/CaseNames.h"

namespace sparefold::app {
namespace {

RecurringModel::Row rowOf(const RecurringRule& rule, const host::ReportContext& context) {
  const bool active = rule.status() == RecurringRuleStatus::active;
  return {.ruleId = rule.id(),
          .title = rule.label().value_or("Recurring Diff"),
          .kept = context.amount(rule.diffCents()) + " " + std::string(caseName(rule.periodUnit())),
          .periods = std::to_string(host::RecurringInput::periodsKept(context.state, rule)) + " of " +
                     std::to_string(rule.maxPeriods()) + " periods",
          .status = active ? "Active since " + rule.startsOn().value() : "Ended",
          .active = active};
}

}  // namespace

RecurringModel RecurringModel::of(const host::ReportContext& context) {
  RecurringModel model;
  for (const RecurringRule& rule : context.state.recurringRules) model.rules.push_back(rowOf(rule, context));
  return model;
}

std::expected<RecurringRule, RecurringModel::FieldError> RecurringModel::add(const LogADiffForm::Ledger& ledger,
                                                                             const host::RecurringInput& rule) {
  return PageChange::run(ledger, [&](const host::HostSession& session) { return rule.add(session); });
}

std::expected<host::RecurringInput::Ended, RecurringModel::FieldError> RecurringModel::end(
    const LogADiffForm::Ledger& ledger, const std::string& ruleId) {
  return PageChange::run(ledger,
                         [&](const host::HostSession& session) { return host::RecurringInput::end(session, ruleId); });
}

}  // namespace sparefold::app
