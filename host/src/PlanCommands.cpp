#include <algorithm>

#include "CommandSupport.h"
#include "GoalReference.h"
#include "RecordListing.h"
#include "sparefold/calendar/PeriodKeys.h"
#include "sparefold/host/CommandRegistry.h"
#include "sparefold/host/GoalCredit.h"
#include "sparefold/host/LedgerChange.h"
#include "sparefold/host/RecordCopies.h"
#include "sparefold/host/TimeInput.h"
#include "sparefold/host/reports/TerminalText.h"
#include "sparefold/plans/CheckInSnooze.h"
#include "sparefold/plans/CheckInTiming.h"
#include "sparefold/plans/PlanState.h"
#include "sparefold/plans/ThinkingWait.h"
#include "sparefold/recurrence/Recurrence.h"
#include "sparefold/recurrence/RecurrenceError.h"

namespace sparefold::host {
namespace {

using namespace commandsupport;

// The check-in of a new planned spend: "laterToday", "tomorrowMorning" (when none is given), or a
// time the user picks, at least five minutes ahead.
std::expected<CheckInTiming::Window, CommandError> spendWindow(const HostSession& session,
                                                               const std::optional<std::string>& checkIn) {
  if (!checkIn) return CheckInTiming::tomorrowMorning.window(session.now, session.calendar);
  if (auto timing = readCase<CheckInTiming>("check-in", *checkIn); timing && *timing != CheckInTiming::pickATime) {
    return timing->window(session.now, session.calendar);
  }
  auto picked = TimeInput::read("check-in", *checkIn, session.calendar);
  if (!picked) return std::unexpected(picked.error());
  return CheckInTiming::pickATime.window(session.now, session.calendar, *picked);
}

// A recurring plan repeats at its first check-in's local time of day, from that day on.
std::expected<Recurrence, CommandError> repetition(const HostSession& session, std::string_view typed,
                                                   Instant firstCheckIn) {
  auto preset = readCase<RecurrencePreset>("every", typed);
  if (!preset) return std::unexpected(preset.error());
  std::optional<absl::CivilSecond> local = session.calendar.civilSecond(firstCheckIn);
  if (!local) return std::unexpected(CommandError::input("check-in", "falls outside every calendar"));
  auto recurrence = Recurrence::make(Recurrence::PresetDraft{
      .preset = *preset,
      .startDate = PeriodKeys::dayKey(firstCheckIn, session.calendar),
      .timeOfDayMinutes = local->hour() * 60 + local->minute(),
  });
  if (!recurrence) {
    return std::unexpected(CommandError::input("every", "cannot repeat: " + std::string(caseName(recurrence.error()))));
  }
  return std::move(*recurrence);
}

std::expected<Plan, CommandError> draftPlan(const HostSession& session, const Arguments& arguments) {
  auto planned = session.amounts.read("amount", arguments.positionals()[1]);
  if (!planned) return std::unexpected(planned.error());
  Plan plan{.id = RecordCopies::newId(),
            .label = arguments.positionals()[0],
            .plannedCents = *planned,
            .checkInAt = session.now,
            .expiresAt = session.now,
            .categoryKey = arguments.value("category"),
            .goalId = arguments.value("goal")};
  CheckInTiming::Window window{};
  if (auto thinking = arguments.value("thinking")) {
    if (arguments.value("check-in"))
      return std::unexpected(CommandError::usage("--thinking and --check-in exclude each other"));
    auto wait = readCase<ThinkingWait>("thinking", *thinking);
    if (!wait) return std::unexpected(wait.error());
    window = wait->window(session.now, session.calendar);
    plan.kind = PlanKind::thinking;
  } else {
    auto spend = spendWindow(session, arguments.value("check-in"));
    if (!spend) return std::unexpected(spend.error());
    window = *spend;
  }
  plan.checkInAt = window.checkInAt;
  plan.expiresAt = window.expiresAt;
  if (auto every = arguments.value("every")) {
    auto recurrence = repetition(session, *every, plan.checkInAt);
    if (!recurrence) return std::unexpected(recurrence.error());
    plan.recurrence = std::move(*recurrence);
  }
  return plan;
}

std::expected<void, CommandError> addPlan(HostSession& session, const Arguments& arguments) {
  auto plan = draftPlan(session, arguments);
  if (!plan) return std::unexpected(plan.error());
  auto changed =
      LedgerChange::apply(session, [&](documents::PersistedState& state) -> std::expected<void, CommandError> {
        if (plan->goalId) {
          auto goal = GoalReference::find(state.goals, *plan->goalId, "goal");
          if (!goal) return std::unexpected(goal.error());
          plan->goalId = (*goal)->id();
        }
        state.plans.push_back(*plan);
        return {};
      });
  if (!changed) return std::unexpected(changed.error());
  answer(session, "Planned " + plan->id + ": " + plan->label + ", " + money(session, plan->plannedCents), *plan);
  return {};
}

// A plan that can still be answered or put off: neither answered nor a recurring template.
std::expected<Plan*, CommandError> openPlan(documents::PersistedState& state, const std::string& id) {
  auto plan = findById(state.plans, id, "id", "plan");
  if (!plan) return plan;
  if ((*plan)->answeredAt) return std::unexpected(CommandError::input("id", "plan \"" + id + "\" is answered already"));
  if ((*plan)->recurrence) {
    return std::unexpected(CommandError::input("id", "plan \"" + id + "\" repeats; its occurrences are answered"));
  }
  return plan;
}

// The Diff an answer makes: the whole planned amount when the purchase was skipped, the part not
// spent when it was bought for less; none when it was bought as planned.
std::expected<std::optional<Decision>, CommandError> answerDiff(const HostSession& session, const Plan& plan,
                                                                bool skipped, const Arguments& arguments,
                                                                const Plan::ResolvedAnswer& resolved) {
  Money actual = Money::zero;
  if (auto typed = arguments.value("actual")) {
    if (skipped) return std::unexpected(CommandError::usage("--actual goes with \"bought\" only"));
    auto amount = session.amounts.read("actual", *typed);
    if (!amount) return std::unexpected(amount.error());
    actual = *amount;
  }
  if (!skipped && (!arguments.value("actual") || actual >= plan.plannedCents)) return std::optional<Decision>{};
  auto decision = Decision::make({.id = RecordCopies::newId(),
                                  .occurredAt = session.now,
                                  .calendar = session.calendar,
                                  .label = plan.label,
                                  .categoryKey = resolved.categoryKey,
                                  .baselineCents = plan.plannedCents,
                                  .actualCents = actual});
  if (!decision) return std::unexpected(CommandError::input("amount", "the plan's amount must be more than zero"));
  return std::optional<Decision>(std::move(*decision));
}

std::expected<void, CommandError> answerPlan(HostSession& session, const Arguments& arguments) {
  const std::string& id = arguments.positionals()[0];
  const std::string& outcome = arguments.positionals()[1];
  if (outcome != "bought" && outcome != "skipped") {
    return std::unexpected(CommandError::input("answer", "\"" + outcome + "\" is not one of bought, skipped"));
  }
  std::optional<Plan> answered;
  auto changed =
      LedgerChange::apply(session, [&](documents::PersistedState& state) -> std::expected<void, CommandError> {
        auto plan = openPlan(state, id);
        if (!plan) return std::unexpected(plan.error());
        std::optional<std::string> chosenGoal = arguments.value("goal");
        if (chosenGoal) {
          auto goal = GoalReference::find(state.goals, *chosenGoal, "goal");
          if (!goal) return std::unexpected(goal.error());
          chosenGoal = (*goal)->id();
        }
        Plan::ResolvedAnswer resolved = (*plan)->resolvedForAnswer(arguments.value("category"), chosenGoal);
        auto diff = answerDiff(session, **plan, outcome == "skipped", arguments, resolved);
        if (!diff) return std::unexpected(diff.error());
        (*plan)->answeredAt = session.now;
        if (*diff) {
          (*plan)->decisionId = (*diff)->id();
          state.decisions.push_back(**diff);
          if (resolved.goalId) {
            auto credited = GoalCredit::forDiff(session, state, *resolved.goalId, (*diff)->diffCents(), (*diff)->id());
            if (!credited) return std::unexpected(credited.error());
          }
        }
        answered = **plan;
        return {};
      });
  if (!changed) return std::unexpected(changed.error());
  std::string sentence = "Answered " + id + ": " + outcome;
  if (answered->decisionId) sentence += ", logged Diff " + *answered->decisionId;
  answer(session, sentence, *answered);
  return {};
}

std::expected<void, CommandError> snooze(HostSession& session, const Arguments& arguments) {
  const std::string& id = arguments.positionals()[0];
  auto choice = readCase<CheckInSnooze>("choice", arguments.positionals()[1]);
  if (!choice) return std::unexpected(choice.error());
  std::optional<Plan> snoozed;
  auto changed =
      LedgerChange::apply(session, [&](documents::PersistedState& state) -> std::expected<void, CommandError> {
        auto plan = openPlan(state, id);
        if (!plan) return std::unexpected(plan.error());
        if (PlanState::of(**plan, session.now) != PlanState::waiting) {
          return std::unexpected(CommandError::input("id", "plan \"" + id + "\" is not waiting for its check-in"));
        }
        std::vector<CheckInSnooze> offered = CheckInSnooze::offered(session.now, session.calendar);
        if (std::ranges::find(offered, *choice) == offered.end()) {
          return std::unexpected(CommandError::input("choice", std::string(caseName(*choice)) + " is not offered now"));
        }
        **plan = (*plan)->snoozed(choice->checkInAt(session.now, session.calendar));
        snoozed = **plan;
        return {};
      });
  if (!changed) return std::unexpected(changed.error());
  answer(session, "Snoozed " + id + " (" + std::string(caseName(*choice)) + ")", *snoozed);
  return {};
}

// Open plans are those still to be asked about or answered: the scheduled and waiting check-ins and
// the items to think about, and the plans that repeat. "--all" adds the answered and the lapsed.
bool listed(const Plan& plan, Instant now, bool all) {
  if (all || plan.recurrence) return true;
  PlanState state = PlanState::of(plan, now);
  return state == PlanState::scheduled || state == PlanState::waiting;
}

std::string stateText(const Plan& plan, Instant now) {
  if (plan.recurrence) return "repeats " + std::string(caseName(plan.recurrence->preset()));
  return std::string(caseName(PlanState::of(plan, now)));
}

std::string goalName(const documents::PersistedState& state, const std::optional<std::string>& goalId) {
  if (!goalId) return "";
  auto goal = std::ranges::find(state.goals, *goalId, &Goal::id);
  return goal == state.goals.end() ? *goalId : goal->name();
}

std::expected<void, CommandError> listPlans(HostSession& session, const Arguments& arguments) {
  auto state = RecordListing::current(session);
  if (!state) return std::unexpected(state.error());
  std::vector<Plan> plans;
  std::ranges::copy_if(state->plans, std::back_inserter(plans),
                       [&](const Plan& plan) { return listed(plan, session.now, arguments.flag("all")); });
  std::ranges::stable_sort(plans, {}, &Plan::checkInAt);
  TerminalTable table({{.heading = "Plan"},
                       {.heading = "Amount", .align = TerminalTable::Align::right},
                       {.heading = "Kind"},
                       {.heading = "State"},
                       {.heading = "Check-in"},
                       {.heading = "Goal"},
                       {.heading = "Id"}});
  for (const Plan& plan : plans) {
    table.add({plan.label, session.money.rawString(plan.plannedCents.cents, false), std::string(caseName(plan.kind)),
               stateText(plan, session.now), TerminalText::localMinute(plan.checkInAt, session.calendar),
               goalName(*state, plan.goalId), plan.id});
  }
  return RecordListing::print(session, "plans", plans, table, "No plans waiting");
}

}  // namespace

void addPlanCommands(CommandRegistry& registry) {
  registry.add({
      .name = "plans",
      .synopsis = "[--all]",
      .summary = "the plans still to be asked about, soonest first",
      .details = "Each plan's label, amount, kind (spend or thinking), state (scheduled, waiting for its answer,\n"
                 "or repeating), check-in in your time zone, goal and id; --all adds the answered and the\n"
                 "lapsed ones. The plans shown are the ledger brought up to now, as \"plan answer\" finds them.\n"
                 "--json: {\"plans\": [...]}, each plan in its stored form.",
      .options = {{"all", false}},
      .run = listPlans,
  });
  registry.add({
      .name = "plan add",
      .synopsis =
          "LABEL AMOUNT [--check-in laterToday|tomorrowMorning|WHEN | --thinking WAIT] [--category C] [--goal G]\n"
          "    [--every daily|weekdays|weekends|weekly|everyTwoWeeks|monthly|everyThreeMonths|everySixMonths|yearly]",
      .summary = "plan a purchase, or an item to think about",
      .details = "A planned spend checks in tomorrow at 9:00 unless --check-in says otherwise (WHEN at least\n"
                 "five minutes ahead). --thinking oneDay|threeDays|oneWeek|twoWeeks|oneMonth makes it an item\n"
                 "to think about, asked about at 9:00 that many days later. --goal (the goal's id, or its name\n"
                 "when no other goal has it) is credited when the answer becomes a Diff. --every makes the\n"
                 "plan repeat at its check-in's time of day: each occurrence becomes a plan of its own when its\n"
                 "time comes (the plan itself is never asked about). --json prints the plan.",
      .options = {{"check-in"}, {"thinking"}, {"category"}, {"goal"}, {"every"}},
      .minimumPositionals = 2,
      .maximumPositionals = 2,
      .run = addPlan,
  });
  registry.add({
      .name = "plan answer",
      .synopsis = "ID bought|skipped [--actual A] [--category C] [--goal G]",
      .summary = "answer a plan's check-in",
      .details = "\"skipped\" logs the planned amount as a Diff; \"bought\" with --actual below the planned amount\n"
                 "logs the difference, and without it logs nothing. The Diff goes to the plan's category and\n"
                 "goal unless --category or --goal (an id, or a name no other goal has) choose others. --json\n"
                 "prints the plan.",
      .options = {{"actual"}, {"category"}, {"goal"}},
      .minimumPositionals = 2,
      .maximumPositionals = 2,
      .run = answerPlan,
  });
  registry.add({
      .name = "plan snooze",
      .synopsis = "ID inFifteenMinutes|inOneHour|thisEvening|tomorrowMorning",
      .summary = "put a waiting check-in off",
      .details = "\"thisEvening\" (18:00) is offered before 17:00 only. A planned spend keeps at least a day\n"
                 "after its new check-in before it lapses. --json prints the plan.",
      .minimumPositionals = 2,
      .maximumPositionals = 2,
      .run = snooze,
  });
}

}  // namespace sparefold::host
