/*
 * Builds a recurring rule from typed fields, stores it in the ledger, and ends a stored rule by
 * its id. Building a rule changes no ledger, so adding one opens a ledger change only after the
 * whole input has been accepted. Adding and ending both go through LedgerChange::apply, and their
 * answers draw on the state it returns, which holds what the change itself brought about. A
 * refusal made here is a CommandError that carries the field at fault.
 */
#include "sparefold/host/RecurringInput.h"

#include <algorithm>

#include "CommandSupport.h"
#include "sparefold/calendar/PeriodKeys.h"
#include "sparefold/host/LedgerChange.h"
#include "sparefold/host/RecordCopies.h"
#include "sparefold/recurrence/RecurringRuleConstructionError.h"
#include "sparefold/translation/Text.h"

namespace sparefold::host {
namespace {

using namespace commandsupport;

// Maps a refused construction to the field the user has to correct. "new" stands for two different
// refusals, a negative cost and one that leaves no saving, so the message and not the field tells
// them apart.
CommandError refusal(RecurringRuleConstructionError error) {
  switch (error) {
    case RecurringRuleConstructionError::previousNotPositive:
      return CommandError::input("previous", translation::tr("must be more than zero"));
    case RecurringRuleConstructionError::newNegative:
      return CommandError::input("new", translation::tr("must not be below zero"));
    case RecurringRuleConstructionError::notADiff:
      return CommandError::input("new", translation::tr("must be below the previous cost, or nothing is kept"));
    case RecurringRuleConstructionError::maxPeriodsNotPositive:
      return CommandError::input("periods", translation::tr("must be 1 or more"));
  }
  // Serves a value that none of the cases names; without it the function could end with no return
  // value.
  return CommandError::input("previous", translation::tr("cannot be kept"));
}

}  // namespace

// Reads the fields in a fixed order and stops at the first that fails, so input with two mistakes
// reports one at a time. Fields that depend on each other, such as the two costs, are compared by
// RecurringRule::make at the end.
std::expected<RecurringRule, CommandError> RecurringInput::rule(const HostSession& session) const {
  auto previousCost = session.amounts.read("previous", previous);
  if (!previousCost) return std::unexpected(previousCost.error());
  auto newCost = session.amounts.read("new", now);
  if (!newCost) return std::unexpected(newCost.error());
  auto unit = readCase<RecurringPeriodUnit>("every", every.value_or("monthly"));
  if (!unit) return std::unexpected(unit.error());
  std::int64_t count = defaultPeriods;
  if (periods) {
    auto typed = readCount("periods", *periods);
    if (!typed) return std::unexpected(typed.error());
    count = *typed;
  }
  // Without a typed start the rule begins on the day that the session's instant falls on in the
  // user's calendar, which can differ from the day in another time zone.
  DayKey startsOn = PeriodKeys::dayKey(session.now, session.calendar);
  if (starts) {
    std::optional<DayKey> day = DayKey::parse(*starts);
    // TRANSLATORS: {} is what was typed; YYYY-MM-DD stays as it is.
    if (!day)
      return std::unexpected(
          CommandError::input("starts", translation::trf("\"{}\" is not a date (YYYY-MM-DD)", {*starts})));
    startsOn = *day;
  }
  // Each call takes a new id, so calling this twice on the same input gives two distinct rules.
  // The id is what add later searches for.
  auto made = RecurringRule::make({.id = RecordCopies::newId(),
                                   .label = label,
                                   .categoryKey = category,
                                   .previousCents = *previousCost,
                                   .newCents = *newCost,
                                   .periodUnit = *unit,
                                   .startsOn = startsOn,
                                   .maxPeriods = count});
  if (!made) return std::unexpected(refusal(made.error()));
  // The value inside the expected is not moved by a plain return, as a local variable would be,
  // hence the explicit move.
  return std::move(*made);
}

std::expected<RecurringRule, CommandError> RecurringInput::add(const HostSession& session) const {
  auto made = rule(session);
  if (!made) return std::unexpected(made.error());
  auto changed =
      LedgerChange::apply(session, [&](documents::PersistedState& state) -> std::expected<void, CommandError> {
        // Copied, not moved: the id of the rule is still needed after the change to find the
        // stored one.
        state.recurringRules.push_back(*made);
        return {};
      });
  if (!changed) return std::unexpected(changed.error());
  // The rule as stored, its elapsed periods already turned into Diffs.
  return *std::ranges::find(changed->recurringRules, made->id(), &RecurringRule::id);
}

// Ending a rule keeps the Diffs of the periods that have elapsed, today's included (the change brings
// the ledger up to now before it ends the rule), and makes no more: an ended rule has no periods left.
std::expected<RecurringInput::Ended, CommandError> RecurringInput::end(const HostSession& session,
                                                                       const std::string& id) {
  // Filled inside the change, since the rule found there belongs to the state being edited; this
  // copy is what remains for the answer.
  std::optional<RecurringRule> ended;
  auto changed =
      LedgerChange::apply(session, [&](documents::PersistedState& state) -> std::expected<void, CommandError> {
        auto found =
            findById(state.recurringRules, id, "id", translation::translatable("no recurring Diff has the id \"{}\""));
        if (!found) return std::unexpected(found.error());
        // Ending a rule twice is an error and not a silent success. Returning it from the callback
        // makes the change fail, and end passes that error on.
        if ((*found)->status() == RecurringRuleStatus::ended) {
          // TRANSLATORS: {} is the recurring Diff's id.
          return std::unexpected(
              CommandError::input("id", translation::trf("recurring Diff \"{}\" has ended already", {id})));
        }
        (*found)->setStatus(RecurringRuleStatus::ended);
        // Copied after the status is set, so the answer shows the rule as ended.
        ended = **found;
        return {};
      });
  if (!changed) return std::unexpected(changed.error());
  return Ended{.rule = *ended, .periodsKept = periodsKept(*changed, *ended)};
}

// The id is wrapped in an optional to match what a decision holds. A decision that came from no
// rule has an empty optional there, which equals no id and is therefore not counted.
std::int64_t RecurringInput::periodsKept(const documents::PersistedState& state, const RecurringRule& rule) {
  return std::ranges::count(state.decisions, std::optional(rule.id()), &Decision::recurringRuleId);
}

}  // namespace sparefold::host
