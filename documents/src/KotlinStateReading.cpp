#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "DecisionList.h"
#include "HostForm.h"
#include "sparefold/documents/KotlinStateBridge.h"
#include "sparefold/translation/Text.h"

// The host records read straight into the ledger's records. Each native key gets what the rewrite
// writes under it and is read with the record's own codec, as the native reader reads it; so a state
// read here equals the rewritten document read in the native form (the bridge's tests compare the two).

namespace sparefold::documents {
namespace {

using namespace hostform;

// A record that the native reader would refuse: its whole list is dropped (and the whole ledger
// refused, where it must be read whole).
struct Unreadable {
  DecodeError error;
};

template <class T>
T decoded(const Value& value) {
  auto read = value.decode<T>();
  if (!read) throw Unreadable{std::move(read.error())};
  return std::move(*read);
}

// A copied value that the native record requires: the copy leaves out a missing or null value.
template <class T>
T required(const std::optional<Value>& value) {
  if (!isPresent(value)) throw Unreadable{{.description = "a value it needs is missing", .codingPath = ""}};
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

// Each record of a list handed to `take` in order (none for a list that is missing or not all
// objects); false when one cannot be read, after those before it were taken.
template <class Record, class Take>
bool readEach(const std::optional<json::Elements>& elements, Record (*read)(const Value&), Take&& take) {
  if (!elements) return true;
  try {
    for (Value each : *elements) take(read(each));
  } catch (const Unreadable&) {
    return false;
  }
  return true;
}

// Every record of a list (none for a list that is missing or not all objects), or nothing when one
// cannot be read.
template <class Record>
std::optional<std::vector<Record>> records(const std::optional<json::Elements>& elements,
                                           Record (*read)(const Value&)) {
  std::vector<Record> list;
  if (elements) list.reserve(elements->size());
  if (!readEach(elements, read, [&list](Record&& record) { list.push_back(std::move(record)); })) return std::nullopt;
  return list;
}

// Reading a host document whole: what the rewrite stands in for (a zero for an amount that is not
// one, 1970 for a timestamp that is not one, nothing for a list or part that is not all records) is a
// failure here instead, naming the first value it could not carry.

[[noreturn]] void refuse(std::string_view key, std::string description) {
  throw Unreadable{{.description = std::move(description), .codingPath = std::string(key)}};
}

void checkAmounts(const Value& host, std::initializer_list<std::string_view> keys) {
  for (std::string_view key : keys) {
    auto amount = member(host, key);
    if (!isPresent(amount)) refuse(key, translation::tr("the amount is missing"));
    if (!amount->integer()) refuse(key, translation::tr("is not a whole amount"));
  }
}

void checkInstant(const Value& host, std::string_view key, bool optional) {
  auto milliseconds = member(host, key);
  if (optional && !isPresent(milliseconds)) return;
  if (!milliseconds || milliseconds->kind() != Kind::number) refuse(key, translation::tr("is not a timestamp"));
}

// The elements of an optional list of records: none for a missing or null list.
std::vector<Value> recordsOf(const std::optional<Value>& list, std::string_view key) {
  std::vector<Value> records;
  if (!isPresent(list)) return records;
  auto elements = list->elements();
  if (!elements) refuse(key, translation::tr("is not a list of records"));
  for (Value each : *elements) {
    if (each.kind() != Kind::object)
      refuse(std::string(key) + json::elementKey(records.size()), translation::tr("is not a record"));
    records.push_back(each);
  }
  return records;
}

// Runs `check` on each record of `list`, the failure placed under the record.
template <class Check>
void checkEach(const std::optional<Value>& list, std::string_view key, Check check) {
  std::size_t index = 0;
  for (Value each : recordsOf(list, key)) {
    try {
      check(each);
    } catch (const Unreadable& unreadable) {
      throw Unreadable{unreadable.error.inside(json::elementKey(index)).inside(key)};
    }
    ++index;
  }
}

void checkDecision(const Value& host) {
  checkInstant(host, "occurredAtEpochMillis", false);
  checkAmounts(host, {"baselineCents", "actualCents", "diffCents"});
  checkInstant(host, "deletedAtEpochMillis", true);
  checkEach(member(host, "options"), "options", [](const Value& option) { checkAmounts(option, {"amountCents"}); });
}

void checkGoal(const Value& host) {
  checkAmounts(host, {"targetCents", "allocatedCents"});
  checkInstant(host, "targetDateEpochMillis", true);
  auto plan = member(host, "weeklyPlan");
  if (!isPresent(plan)) return;
  if (plan->kind() != Kind::object) refuse("weeklyPlan", translation::tr("is not a record"));
  try {
    checkAmounts(*plan, {"stepCents"});
    checkInstant(*plan, "startedAtEpochMillis", false);
  } catch (const Unreadable& unreadable) {
    throw Unreadable{unreadable.error.inside("weeklyPlan")};
  }
}

void checkAllocation(const Value& host) { checkAmounts(host, {"amountCents"}); }

void checkPlan(const Value& host) {
  checkInstant(host, "checkInAtMillis", false);
  checkInstant(host, "expiresAtMillis", false);
  checkInstant(host, "answeredAtMillis", true);
  checkAmounts(host, {"plannedCents"});
}

// A host plan with the keys it shares with the native plan carried as well: its kind, category, goal,
// recurrence and occurrence.
Plan readWholePlan(const Value& hostPlan) {
  Plan plan = readPlan(hostPlan);
  plan.kind = optional<PlanKind>(member(hostPlan, "kind")).value_or(PlanKind::spend);
  plan.categoryKey = optional<std::string>(member(hostPlan, "categoryKey"));
  plan.goalId = optional<std::string>(member(hostPlan, "goalId"));
  plan.recurrence = optional<Recurrence>(member(hostPlan, "recurrence"));
  plan.templateId = optional<std::string>(member(hostPlan, "templateId"));
  plan.occurrenceKey = optional<std::string>(member(hostPlan, "occurrenceKey"));
  return plan;
}

template <class Record>
std::vector<Record> wholeRecords(const Value& document, std::string_view key, void (*check)(const Value&),
                                 Record (*read)(const Value&)) {
  std::vector<Record> list;
  checkEach(member(document, key), key, [&](const Value& host) {
    check(host);
    list.push_back(read(host));
  });
  return list;
}

// A top-level value that both forms write alike, read in its native form.
template <class T>
std::optional<T> wholeValue(const Value& document, std::string_view key) {
  try {
    return optional<T>(member(document, key));
  } catch (const Unreadable& unreadable) {
    throw Unreadable{unreadable.error.inside(key)};
  }
}

PersistedState readWholeState(const Value& document) {
  checkInstant(document, "trackingStartedAtEpochMillis", true);
  PersistedState state{
      .decisions = wholeRecords<Decision>(document, "decisions", checkDecision, readDecision),
      .reminderSchedule = wholeValue<ReminderSchedule>(document, "reminderSchedule"),
      .goals = wholeRecords<Goal>(document, "goals", checkGoal, readGoal),
      .allocations = wholeRecords<Allocation>(document, "allocations", checkAllocation, readAllocation),
      .plans = wholeRecords<Plan>(document, "plans", checkPlan, readWholePlan),
      .trackingStartedAt = optionalInstantOf(member(document, "trackingStartedAtEpochMillis")),
      .recurringRules =
          wholeValue<std::vector<RecurringRule>>(document, "recurringRules").value_or(std::vector<RecurringRule>{}),
      .lastGeneratedKeys = wholeValue<std::map<std::string, std::string, std::less<>>>(document, "lastGeneratedKeys")
                               .value_or(std::map<std::string, std::string, std::less<>>{})};
  return state;
}

}  // namespace

bool KotlinStateBridge::recognises(const json::Value& document) { return recognised(document).has_value(); }

std::expected<PersistedState, DecodeError> KotlinStateBridge::wholeState(const json::Value& document) {
  if (!recognised(document))
    return std::unexpected(DecodeError{.description = "is not in the host form", .codingPath = ""});
  try {
    return readWholeState(document);
  } catch (const Unreadable& unreadable) {
    return std::unexpected(unreadable.error);
  }
}

std::optional<PersistedState> KotlinStateBridge::state(const json::Value& document) {
  DecisionList decisions;
  auto state = KotlinStateBridge::state(document, decisions);
  if (state) state->decisions = std::move(decisions).decisions();
  return state;
}

std::optional<PersistedState> KotlinStateBridge::state(const json::Value& document, DecisionSink& decisions) {
  auto host = recognised(document);
  if (!host) return std::nullopt;
  const std::optional<json::Elements> hostDecisions = host->decisions;
  if (!readEach(hostDecisions, readDecision,
                [&decisions](Decision&& decision) { decisions.take(std::move(decision)); }))
    return std::nullopt;
  PersistedState state{.trackingStartedAt = host->trackingStartedAt};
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
