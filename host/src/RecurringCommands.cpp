#include <algorithm>

#include "CommandSupport.h"
#include "RecordListing.h"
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

// "3 of 12": the periods turned into Diffs so far (those since deleted included) and the rule's count.
std::string periodsText(const documents::PersistedState& state, const RecurringRule& rule) {
  auto kept = std::ranges::count(state.decisions, std::optional(rule.id()), &Decision::recurringRuleId);
  return std::to_string(kept) + " of " + std::to_string(rule.maxPeriods());
}

std::expected<void, CommandError> listRules(HostSession& session, const Arguments&) {
  auto state = RecordListing::current(session);
  if (!state) return std::unexpected(state.error());
  TerminalTable table({{.heading = "Recurring Diff"},
                       {.heading = "Kept", .align = TerminalTable::Align::right, .money = true},
                       {.heading = "Every"},
                       {.heading = "Periods", .align = TerminalTable::Align::right},
                       {.heading = "Status"},
                       {.heading = "Since"},
                       {.heading = "Last Diff"},
                       {.heading = "Id"}});
  for (const RecurringRule& rule : state->recurringRules) {
    table.add({rule.label().value_or(""), session.money.rawString(rule.diffCents().cents, false),
               std::string(caseName(rule.periodUnit())), periodsText(*state, rule),
               std::string(caseName(rule.status())), rule.startsOn().value(),
               rule.lastMaterialisedKey() ? rule.lastMaterialisedKey()->value() : "", rule.id()});
  }
  return RecordListing::print(session, "recurringRules", state->recurringRules, table, "No recurring Diffs");
}

// Ending a rule keeps the Diffs of the periods that have elapsed, today's included (the change brings
// the ledger up to now before it ends the rule), and makes no more: an ended rule has no periods left.
std::expected<void, CommandError> endRule(HostSession& session, const Arguments& arguments) {
  const std::string& id = arguments.positionals()[0];
  std::optional<RecurringRule> ended;
  auto changed =
      LedgerChange::apply(session, [&](documents::PersistedState& state) -> std::expected<void, CommandError> {
        auto rule = findById(state.recurringRules, id, "id", "recurring Diff");
        if (!rule) return std::unexpected(rule.error());
        if ((*rule)->status() == RecurringRuleStatus::ended) {
          return std::unexpected(CommandError::input("id", "recurring Diff \"" + id + "\" has ended already"));
        }
        (*rule)->setStatus(RecurringRuleStatus::ended);
        ended = **rule;
        return {};
      });
  if (!changed) return std::unexpected(changed.error());
  answer(session, "Ended recurring Diff " + id + " after " + periodsText(*changed, *ended) + " periods", *ended);
  return {};
}

}  // namespace

void addRecurringCommands(CommandRegistry& registry) {
  registry.add({
      .name = "recurring",
      .summary = "the recurring Diffs: what each keeps a period, and how far it has run",
      .details = "Each rule's label, the money it keeps each period, the period, the periods turned into Diffs\n"
                 "so far out of its count, whether it is active or ended, its start day, the day of its last\n"
                 "Diff and its id, with the ledger brought up to now. --json: {\"recurringRules\": [...]}, each\n"
                 "rule in its stored form.",
      .run = listRules,
  });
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
  registry.add({
      .name = "recurring end",
      .synopsis = "ID",
      .summary = "end a recurring Diff: no more periods from now on",
      .details = "The Diffs of the periods that have elapsed, today's included, stay in the ledger (\"delete\"\n"
                 "removes one); no later period becomes a Diff. --json prints the rule.",
      .minimumPositionals = 1,
      .maximumPositionals = 1,
      .run = endRule,
  });
}

}  // namespace sparefold::host
