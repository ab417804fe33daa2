#include <utility>
#include <vector>

#include "HostForm.h"
#include "sparefold/documents/KotlinStateBridge.h"

// The host records read straight into the ledger's records. Each native key gets what the rewrite
// writes under it and is read with the record's own codec, as the native reader reads it; so a state
// read here equals the rewritten document read in the native form (the bridge's tests compare the two).

namespace sparefold::documents {
namespace {

using namespace hostform;

// A record that the native reader would refuse: its whole list is dropped.
struct Unreadable {};

template <class T>
T decoded(const Value& value) {
  auto read = value.decode<T>();
  if (!read) throw Unreadable{};
  return std::move(*read);
}

// A copied value that the native record requires: the copy leaves out a missing or null value.
template <class T>
T required(const std::optional<Value>& value) {
  if (!isPresent(value)) throw Unreadable{};
  return decoded<T>(*value);
}

template <class T>
std::optional<T> optional(const std::optional<Value>& value) {
  if (!isPresent(value)) return std::nullopt;
  return decoded<T>(*value);
}

// A value copied when present, null included (which the native reader refuses), else `fallback`.
template <class T>
T requiredOr(const std::optional<Value>& value, T fallback) {
  if (!value) return fallback;
  return required<T>(value);
}

DecisionOption readOption(const Value& hostOption) {
  const OptionFields host(hostOption, optionKeys);
  // A missing role is written as "", which names no role: refused like a null one.
  return DecisionOption{.role = required<DecisionOptionRole>(host[OptionKey::role]),
                        .label = optional<std::string>(host[OptionKey::label]),
                        .amountCents = KotlinStateBridge::money(host[OptionKey::amountCents])};
}

std::vector<DecisionOption> readOptions(const std::optional<Value>& hostOptions) {
  std::vector<DecisionOption> read;
  auto elements = arrayOfObjects(hostOptions);
  if (!elements) return read;
  read.reserve(elements->size());
  for (Value each : *elements) read.push_back(readOption(each));
  return read;
}

Decision readDecision(const Value& hostDecision) {
  const DecisionFields host(hostDecision, decisionKeys);
  return Decision::restoring(
      {.id = required<std::string>(host[DecisionKey::id]),
       .occurredAt = instantOf(host[DecisionKey::occurredAtEpochMillis]),
       .dayKey = required<DayKey>(host[DecisionKey::dayKey]),
       .weekKey = WeekKey{.isoYear = requiredOr<std::int64_t>(host[DecisionKey::weekYear], 0),
                          .isoWeek = requiredOr<std::int64_t>(host[DecisionKey::weekOfYear], 0),
                          .firstWeekday = requiredOr<std::int64_t>(host[DecisionKey::weekFirstWeekday], 1)},
       .monthKey = required<MonthKey>(host[DecisionKey::monthKey]),
       .kind = required<DecisionKind>(host[DecisionKey::kind]),
       .label = optional<std::string>(host[DecisionKey::label]),
       .categoryKey = optional<std::string>(host[DecisionKey::categoryKey]),
       .baselineCents = KotlinStateBridge::money(host[DecisionKey::baselineCents]),
       .actualCents = KotlinStateBridge::money(host[DecisionKey::actualCents]),
       .diffCents = KotlinStateBridge::money(host[DecisionKey::diffCents]),
       .baselineSource = required<BaselineSource>(host[DecisionKey::baselineSource]),
       .actualSource = required<ActualSource>(host[DecisionKey::actualSource]),
       .confidence = optional<Confidence>(host[DecisionKey::confidence]),
       .note = optional<std::string>(host[DecisionKey::note]),
       .options = readOptions(host[DecisionKey::options]),
       .recurringRuleId = optional<std::string>(host[DecisionKey::recurringRuleId]),
       .deletedAt = optionalInstantOf(host[DecisionKey::deletedAtEpochMillis])});
}

std::optional<WeeklyPlan> readWeeklyPlan(const std::optional<Value>& hostPlan) {
  if (!hostPlan || hostPlan->kind() != Kind::object) return std::nullopt;
  const WeeklyPlanFields host(*hostPlan, weeklyPlanKeys);
  return WeeklyPlan{.stepCents = KotlinStateBridge::money(host[WeeklyPlanKey::stepCents]),
                    .order = required<WeeklyPlan::Order>(host[WeeklyPlanKey::order]),
                    .startedAt = instantOf(host[WeeklyPlanKey::startedAtEpochMillis])};
}

Goal readGoal(const Value& hostGoal) {
  const GoalFields host(hostGoal, goalKeys);
  return Goal::restoring(
      {.id = required<std::string>(host[GoalKey::id]),
       .name = required<std::string>(host[GoalKey::name]),
       .targetCents = KotlinStateBridge::money(host[GoalKey::targetCents]),
       .allocatedCents = KotlinStateBridge::money(host[GoalKey::allocatedCents]),
       .photoRef = optional<std::string>(host[GoalKey::photoRef]),
       .targetDate = optionalInstantOf(host[GoalKey::targetDateEpochMillis]),
       .status = required<GoalStatus>(host[GoalKey::status]),
       .photoTextColor =
           optional<GoalPhotoTextColor>(host[GoalKey::photoTextColor]).value_or(GoalPhotoTextColor::light),
       .weeklyPlan = readWeeklyPlan(host[GoalKey::weeklyPlan])});
}

Allocation readAllocation(const Value& hostAllocation) {
  const AllocationFields host(hostAllocation, allocationKeys);
  return Allocation::restoring({.id = required<std::string>(host[AllocationKey::id]),
                                .decisionId = optional<std::string>(host[AllocationKey::decisionId]),
                                .goalId = required<std::string>(host[AllocationKey::goalId]),
                                .amountCents = KotlinStateBridge::money(host[AllocationKey::amountCents]),
                                .mode = required<AllocationMode>(host[AllocationKey::mode]),
                                .externalTransferId = optional<std::string>(host[AllocationKey::externalTransferId])});
}

// Plans from the host form carry no kind (a planned spend), category, goal, recurrence or occurrence.
Plan readPlan(const Value& hostPlan) {
  const PlanFields host(hostPlan, planKeys);
  return Plan{.id = required<std::string>(host[PlanKey::id]),
              .label = required<std::string>(host[PlanKey::label]),
              .plannedCents = KotlinStateBridge::money(host[PlanKey::plannedCents]),
              .checkInAt = instantOf(host[PlanKey::checkInAtMillis]),
              .expiresAt = instantOf(host[PlanKey::expiresAtMillis]),
              .answeredAt = optionalInstantOf(host[PlanKey::answeredAtMillis]),
              .decisionId = optional<std::string>(host[PlanKey::decisionId])};
}

// Every record of a list (none for a list that is missing or not all objects), or nothing when one
// cannot be read.
template <class Record>
std::optional<std::vector<Record>> records(const std::optional<json::Elements>& elements,
                                           Record (*read)(const Value&)) {
  std::vector<Record> list;
  if (!elements) return list;
  list.reserve(elements->size());
  try {
    for (Value each : *elements) list.push_back(read(each));
  } catch (const Unreadable&) {
    return std::nullopt;
  }
  return list;
}

}  // namespace

std::optional<PersistedState> KotlinStateBridge::state(const json::Value& document) {
  auto host = recognised(document);
  if (!host) return std::nullopt;
  auto decisions = records<Decision>(host->decisions, readDecision);
  if (!decisions) return std::nullopt;
  PersistedState state{.decisions = std::move(*decisions), .trackingStartedAt = host->trackingStartedAt};
  auto goals = records<Goal>(host->goals, readGoal);
  auto allocations = records<Allocation>(host->allocations, readAllocation);
  if (goals && allocations) {
    state.goals = std::move(*goals);
    state.allocations = std::move(*allocations);
  }
  state.plans = records<Plan>(host->plans, readPlan).value_or(std::vector<Plan>{});
  return state;
}

}  // namespace sparefold::documents
