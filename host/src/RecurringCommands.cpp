#include "CommandSupport.h"
#include "sparefold/calendar/PeriodKeys.h"
#include "sparefold/host/CommandRegistry.h"
#include "sparefold/host/LedgerChange.h"
#include "sparefold/host/RecordCopies.h"
#include "sparefold/recurrence/RecurringRuleConstructionError.h"

namespace sparefold::host {
namespace {

using namespace commandsupport;

constexpr std::int64_t defaultPeriods = 12;

CommandError refusal(RecurringRuleConstructionError error) {
  switch (error) {
    case RecurringRuleConstructionError::previousNotPositive:
      return CommandError::input("previous", "must be more than zero");
    case RecurringRuleConstructionError::newNegative: return CommandError::input("new", "must not be below zero");
    case RecurringRuleConstructionError::notADiff:
      return CommandError::input("new", "must be below the previous cost, or nothing is kept");
    case RecurringRuleConstructionError::maxPeriodsNotPositive:
      return CommandError::input("periods", "must be 1 or more");
  }
  return CommandError::input("previous", "cannot be kept");
}

std::expected<RecurringRule, CommandError> draftRule(const HostSession& session, const Arguments& arguments) {
  auto previous = session.amounts.read("previous", arguments.positionals()[1]);
  if (!previous) return std::unexpected(previous.error());
  auto next = session.amounts.read("new", arguments.positionals()[2]);
  if (!next) return std::unexpected(next.error());
  auto unit = readCase<RecurringPeriodUnit>("every", arguments.value("every").value_or("monthly"));
  if (!unit) return std::unexpected(unit.error());
  std::int64_t periods = defaultPeriods;
  if (auto typed = arguments.value("periods")) {
    auto count = readCount("periods", *typed);
    if (!count) return std::unexpected(count.error());
    periods = *count;
  }
  DayKey startsOn = PeriodKeys::dayKey(session.now, session.calendar);
  if (auto typed = arguments.value("starts")) {
    std::optional<DayKey> day = DayKey::parse(*typed);
    if (!day) return std::unexpected(CommandError::input("starts", "\"" + *typed + "\" is not a date (YYYY-MM-DD)"));
    startsOn = *day;
  }
  auto rule = RecurringRule::make({.id = RecordCopies::newId(),
                                   .label = arguments.positionals()[0],
                                   .categoryKey = arguments.value("category"),
                                   .previousCents = *previous,
                                   .newCents = *next,
                                   .periodUnit = *unit,
                                   .startsOn = startsOn,
                                   .maxPeriods = periods});
  if (!rule) return std::unexpected(refusal(rule.error()));
  return std::move(*rule);
}

std::expected<void, CommandError> addRule(HostSession& session, const Arguments& arguments) {
  auto rule = draftRule(session, arguments);
  if (!rule) return std::unexpected(rule.error());
  auto changed =
      LedgerChange::apply(session, [&](documents::PersistedState& state) -> std::expected<void, CommandError> {
        state.recurringRules.push_back(*rule);
        return {};
      });
  if (!changed) return std::unexpected(changed.error());
  auto stored = std::ranges::find(changed->recurringRules, rule->id(), &RecurringRule::id);
  answer(session,
         "Added recurring Diff " + rule->id() + ": keeps " + money(session, rule->diffCents()) + " " +
             std::string(caseName(rule->periodUnit())),
         *stored);
  return {};
}

}  // namespace

void addRecurringCommands(CommandRegistry& registry) {
  registry.add({
      .name = "recurring add",
      .synopsis =
          "LABEL PREVIOUS NEW [--every weekly|monthly|annual] [--periods N] [--starts YYYY-MM-DD] [--category C]",
      .summary = "record a recurring cost you cut: a Diff every period",
      .details = "PREVIOUS is what it cost each period before, NEW what it costs now. The first Diff appears\n"
                 "one period after --starts (today when left out), then one every period (monthly unless\n"
                 "--every says otherwise) for N periods (12 when left out). Every command brings the Diffs\n"
                 "up to date. --json prints the rule.",
      .options = {{"every"}, {"periods"}, {"starts"}, {"category"}},
      .minimumPositionals = 3,
      .maximumPositionals = 3,
      .run = addRule,
  });
}

}  // namespace sparefold::host
