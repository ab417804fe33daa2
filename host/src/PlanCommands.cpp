/*
 * Implements the commands that list, add, answer and snooze plans, and registers them with their
 * help texts. Each handler turns its parsed arguments into a call on PlanInput, CheckInAnswer or
 * RecordListing, passes a failure on unchanged, and otherwise reports the resulting record.
 * Handlers take positionals by index and options by name, so they depend on the counts and
 * spellings in the registrations at the end.
 */
#include <algorithm>

#include "CommandSupport.h"
#include "RecordListing.h"
#include "sparefold/host/CheckInAnswer.h"
#include "sparefold/host/CommandRegistry.h"
#include "sparefold/host/PlanInput.h"
#include "sparefold/host/reports/CaseWords.h"
#include "sparefold/host/reports/TerminalText.h"
#include "sparefold/plans/PlanState.h"
#include "sparefold/translation/Text.h"

namespace sparefold::host {
namespace {

using namespace commandsupport;
using translation::tr;
using translation::trf;

// Passes the text of the arguments on as typed; PlanInput does the parsing. An option that was
// left out arrives as an empty optional, which lets PlanInput tell "not given" from "given but
// wrong".
std::expected<void, CommandError> addPlan(HostSession& session, const Arguments& arguments) {
  auto plan = PlanInput{.label = arguments.positionals()[0],
                        .amount = arguments.positionals()[1],
                        .checkIn = arguments.value("check-in"),
                        .thinking = arguments.value("thinking"),
                        .category = arguments.value("category"),
                        .goal = arguments.value("goal"),
                        .every = arguments.value("every")}
                  .add(session);
  // The sentence below uses the returned plan rather than the arguments, since the id is made
  // during the add and the amount is known in cents only after parsing.
  if (!plan) return std::unexpected(plan.error());
  // TRANSLATORS: {0} is the new plan's id, {1} its label, {2} its planned amount.
  answer(session, trf("Planned {0}: {1}, {2}", {plan->id, plan->label, money(session, plan->plannedCents)}), *plan);
  return {};
}

// Records the outcome and chooses between two sentences, depending on whether the answer logged a
// Diff. An answer need not log one: "bought" without --actual, for example, leaves only the plan
// changed.
std::expected<void, CommandError> answerPlan(HostSession& session, const Arguments& arguments) {
  const std::string& id = arguments.positionals()[0];
  const std::string& outcome = arguments.positionals()[1];
  // The outcome word is passed on unparsed, and --category and --goal stay empty when left out,
  // which per the help text keeps the plan's own.
  auto answered = CheckInAnswer{.planId = id,
                                .outcome = outcome,
                                .actual = arguments.value("actual"),
                                .category = arguments.value("category"),
                                .goal = arguments.value("goal")}
                      .record(session);
  if (!answered) return std::unexpected(answered.error());
  // TRANSLATORS: {0} is the plan's id, {1} the answer as typed (bought or skipped), which stays as it is.
  std::string sentence = trf("Answered {0}: {1}", {id, outcome});
  // TRANSLATORS: {0} is the plan's id, {1} the answer as typed (bought or skipped), which stays as it is,
  // {2} the id of the Diff the answer logged.
  if (answered->decisionId) sentence = trf("Answered {0}: {1}, logged Diff {2}", {id, outcome, *answered->decisionId});
  // By now the sentence is the longer form if decisionId was set; the record handed over is the
  // whole answer result in both cases.
  answer(session, sentence, *answered);
  return {};
}

// The choice word is interpreted by CheckInAnswer::snooze, including whether it may be used at
// this hour, so this handler only relays it and echoes it back as typed.
std::expected<void, CommandError> snooze(HostSession& session, const Arguments& arguments) {
  const std::string& id = arguments.positionals()[0];
  const std::string& choice = arguments.positionals()[1];
  auto snoozed = CheckInAnswer::snooze(session, id, choice);
  if (!snoozed) return std::unexpected(snoozed.error());
  // TRANSLATORS: {0} is the plan's id, {1} the choice as typed (thisEvening, …), which stays as it is.
  answer(session, trf("Snoozed {0} ({1})", {id, choice}), *snoozed);
  return {};
}

// Open plans are those still to be asked about or answered: the scheduled and waiting check-ins and
// the items to think about, and the plans that repeat. "--all" adds the answered and the lapsed.
bool listed(const Plan& plan, Instant now, bool all) {
  // The recurrence test comes before the state is worked out: a repeating plan is a template that
  // is never asked about itself, so its own check-in time says nothing about whether it is still
  // open.
  if (all || plan.recurrence) return true;
  PlanState state = PlanState::of(plan, now);
  return state == PlanState::scheduled || state == PlanState::waiting;
}

// A repeating plan shows its rhythm, such as "repeats weekly", instead of a state; the state of a
// template's own check-in would mislead. Uses the same order of tests as listed.
std::string stateText(const Plan& plan, Instant now) {
  // TRANSLATORS: a plan's state in the list of plans: {} is how often it repeats, as the commands name it
  // (daily, weekly, …).
  if (plan.recurrence) return trf("repeats {}", {caseName(plan.recurrence->preset())});
  return CaseWords::of(PlanState::of(plan, now));
}

// Gives the text for the goal column: empty when the plan has no goal, the goal's name when the
// ledger holds it, and the bare id when it does not, so that a dangling reference stays visible.
std::string goalName(const documents::PersistedState& state, const std::optional<std::string>& goalId) {
  if (!goalId) return "";
  auto goal = std::ranges::find(state.goals, *goalId, &Goal::id);
  return goal == state.goals.end() ? *goalId : goal->name();
}

// Works on a ledger brought up to now in memory, so occurrences that have just come due are listed
// before any command has written them. Filtering and sorting happen on a copy of the plans, and
// both the table and the JSON are made from that copy.
std::expected<void, CommandError> listPlans(HostSession& session, const Arguments& arguments) {
  auto state = RecordListing::current(session);
  if (!state) return std::unexpected(state.error());
  std::vector<Plan> plans;
  // The single session.now serves the filter here and the state column below, so a plan cannot be
  // picked as waiting and then shown as lapsed within one listing.
  std::ranges::copy_if(state->plans, std::back_inserter(plans),
                       [&](const Plan& plan) { return listed(plan, session.now, arguments.flag("all")); });
  // Stable, so plans with the same check-in time keep their ledger order and repeated listings
  // agree.
  std::ranges::stable_sort(plans, {}, &Plan::checkInAt);
  // TRANSLATORS: the list of plans' column headings: the plan's label, its amount, kind (spend or
  // thinking), state, check-in time, goal and id.
  TerminalTable table({{.heading = tr("Plan")},
                       {.heading = tr("Amount"), .align = TerminalTable::Align::right},
                       {.heading = tr("Kind")},
                       {.heading = tr("State")},
                       {.heading = tr("Check-in")},
                       {.heading = tr("Goal")},
                       {.heading = tr("Id")}});
  for (const Plan& plan : plans) {
    // The cells must follow the order of the headings above; nothing ties a cell to its column but
    // its position.
    table.add({plan.label, session.money.rawString(plan.plannedCents.cents, false), CaseWords::of(plan.kind),
               stateText(plan, session.now), TerminalText::localMinute(plan.checkInAt, session.calendar),
               goalName(*state, plan.goalId), plan.id});
  }
  // The table is built even under --json, where print ignores it and writes the plans instead.
  return RecordListing::print(session, "plans", plans, table, tr("No plans waiting"));
}

}  // namespace

// Adds the four plan commands to the registry. The help texts are only marked for translation
// here, with translatable rather than tr.
void addPlanCommands(CommandRegistry& registry) {
  // The option "all" is read with flag() and its entry carries an explicit false; the options of
  // the other commands are read with value() and leave that member at its default.
  registry.add({
      .name = "plans",
      .synopsis = "[--all]",
      .summary = translation::translatable("the plans still to be asked about, soonest first"),
      .details = translation::translatable(
          "Each plan's label, amount, kind (spend or thinking), state (scheduled, waiting for its answer,\n"
          "or repeating), check-in in your time zone, goal and id; --all adds the answered and the\n"
          "lapsed ones. The plans shown are the ledger brought up to now, as \"plan answer\" finds them.\n"
          "--json: {{\"plans\": [...]}}, each plan in its stored form."),
      .options = {{"all", false}},
      .run = listPlans,
  });
  // Equal minimum and maximum ask for exactly two positionals, which addPlan relies on when it
  // reads indexes 0 and 1. The option names must match the strings addPlan passes to value().
  registry.add({
      .name = "plan add",
      .synopsis =
          "LABEL AMOUNT [--check-in laterToday|tomorrowMorning|WHEN | --thinking WAIT] [--category C] [--goal G]\n"
          "    [--every daily|weekdays|weekends|weekly|everyTwoWeeks|monthly|everyThreeMonths|everySixMonths|yearly]",
      .summary = translation::translatable("plan a purchase, or an item to think about"),
      .details = translation::translatable(
          "A planned spend checks in tomorrow at 9:00 unless --check-in says otherwise (WHEN at least\n"
          "five minutes ahead). --thinking oneDay|threeDays|oneWeek|twoWeeks|oneMonth makes it an item\n"
          "to think about, asked about at 9:00 that many days later. --goal (the goal's id, or its name\n"
          "when no other goal has it) is credited when the answer becomes a Diff. --every makes the\n"
          "plan repeat at its check-in's time of day: each occurrence becomes a plan of its own when its\n"
          "time comes (the plan itself is never asked about). --json prints the plan."),
      .options = {{"check-in"}, {"thinking"}, {"category"}, {"goal"}, {"every"}},
      .minimumPositionals = 2,
      .maximumPositionals = 2,
      .run = addPlan,
  });
  // Two positionals again, the id and the outcome; answerPlan indexes both without checking the
  // count.
  registry.add({
      .name = "plan answer",
      .synopsis = "ID bought|skipped [--actual A] [--category C] [--goal G]",
      .summary = translation::translatable("answer a plan's check-in"),
      .details = translation::translatable(
          "\"skipped\" logs the planned amount as a Diff; \"bought\" with --actual below the planned amount\n"
          "logs the difference, and without it logs nothing. The Diff goes to the plan's category and\n"
          "goal unless --category or --goal (an id, or a name no other goal has) choose others. --json\n"
          "prints the plan."),
      .options = {{"actual"}, {"category"}, {"goal"}},
      .minimumPositionals = 2,
      .maximumPositionals = 2,
      .run = answerPlan,
  });
  // Takes no options of its own, just the id and the choice that snooze indexes directly.
  registry.add({
      .name = "plan snooze",
      .synopsis = "ID inFifteenMinutes|inOneHour|thisEvening|tomorrowMorning",
      .summary = translation::translatable("put a waiting check-in off"),
      .details = translation::translatable(
          "\"thisEvening\" (18:00) is offered before 17:00 only. A planned spend keeps at least a day\n"
          "after its new check-in before it lapses. --json prints the plan."),
      .minimumPositionals = 2,
      .maximumPositionals = 2,
      .run = snooze,
  });
}

}  // namespace sparefold::host
