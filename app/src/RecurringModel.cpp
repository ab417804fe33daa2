#include "sparefold/app/RecurringModel.h"

#include "sparefold/app/PageChange.h"
#include "sparefold/json/CaseNames.h"
#include "sparefold/translation/Text.h"

namespace sparefold::app {
namespace {

using translation::tr;
using translation::trf;
using translation::trnf;

// The money a rule keeps each period, said with its period.
std::string keptEachPeriod(RecurringPeriodUnit unit, const std::string& amount) {
  // TRANSLATORS: {} is the money a recurring Diff keeps each month, week or year.
  switch (unit) {
    case RecurringPeriodUnit::monthly: return trf("{} monthly", {amount});
    case RecurringPeriodUnit::weekly: return trf("{} weekly", {amount});
    case RecurringPeriodUnit::annual: return trf("{} annual", {amount});
  }
  return amount + " " + std::string(caseName(unit));
}

// English says "periods" for one as well.
std::string periodsText(std::int64_t kept, std::int64_t most) {
  // TRANSLATORS: how far a recurring Diff has run: {0} periods kept of the {1} it runs for.
  return trnf("{0} of {1} periods", "{0} of {1} periods", static_cast<unsigned long>(most),
              {std::to_string(kept), std::to_string(most)});
}

RecurringModel::Row rowOf(const RecurringRule& rule, const host::ReportContext& context) {
  const bool active = rule.status() == RecurringRuleStatus::active;
  return {.ruleId = rule.id(),
          .title = rule.label().value_or(tr("Recurring Diff")),
          .kept = keptEachPeriod(rule.periodUnit(), context.amount(rule.diffCents())),
          .periods = periodsText(host::RecurringInput::periodsKept(context.state, rule), rule.maxPeriods()),
          // TRANSLATORS: {} is the day a recurring Diff began (2026-01-01).
          .status = active ? trf("Active since {}", {rule.startsOn().value()}) : tr("Ended"),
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
