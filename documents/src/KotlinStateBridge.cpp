#include "sparefold/documents/KotlinStateBridge.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>

#include "HostForm.h"
#include "sparefold/calendar/Instant.h"
#include "sparefold/json/Parser.h"

namespace sparefold::documents {
namespace {

using namespace hostform;

// The value copy of one key.
void copyValue(json::ObjectWriter& native, std::string_view key, const std::optional<Value>& value) {
  // A null is dropped just like a missing key. A key the native record requires is then absent
  // from the output, and refusing the record is left to whoever reads it.
  if (isPresent(value)) native.field(key, *value);
}

// The value when present (null included), else `fallback`: how a host week field or option role that
// is missing gets its default.
template <class Fallback>
struct CopyOr {
  // Held by reference, so a CopyOr must not outlive the optional it was built from; each one here
  // is built inside the call that consumes it.
  const std::optional<Value>& value;
  Fallback fallback;
};

template <class Fallback>
void writeCopyOr(json::ObjectWriter& native, std::string_view key, const CopyOr<Fallback>& copied) {
  // Tests the optional itself and not isPresent, so an explicit null is copied as null and does
  // not get the fallback. With a fallback of 1, a missing weekFirstWeekday gives 1, a null one
  // gives null and a 3 gives 3.
  if (copied.value) {
    native.field(key, *copied.value);
  } else {
    native.field(key, copied.fallback);
  }
}

// The records and parts of the host form, written in their native forms (Codec<Host…> below).
struct HostOption {
  Value host;
};
struct HostOptions {
  std::optional<json::Elements> options;
};
struct HostWeekKey {
  // The host keeps these three flat among the decision's own keys; they are gathered here so that
  // one codec can write them as a nested object.
  std::optional<Value> weekYear;
  std::optional<Value> weekOfYear;
  std::optional<Value> weekFirstWeekday;
};
struct HostWeeklyPlan {
  Value host;
};
struct HostDecision {
  Value host;
};
struct HostGoal {
  Value host;
};
struct HostAllocation {
  Value host;
};
struct HostPlan {
  Value host;
};
// A list of host records of one kind; no elements (a list that is missing or not all objects) make an
// empty list.
template <class Record>
struct HostRecords {
  std::optional<json::Elements> records;
};

}  // namespace

}  // namespace sparefold::documents

namespace sparefold::json {

using namespace sparefold::documents;  // the records this file reads and writes, by their own names

// The specialisations are declared ahead of every encode body because the bodies use one another:
// a specialisation has to be declared before the first use that would instantiate it. A new
// wrapper needs its declaration in this block as well.
template <>
struct Codec<documents::HostOption> {
  static void encode(Writer& writer, const documents::HostOption& option);
};
template <>
struct Codec<documents::HostOptions> {
  static void encode(Writer& writer, const documents::HostOptions& options);
};
template <>
struct Codec<documents::HostWeekKey> {
  static void encode(Writer& writer, const documents::HostWeekKey& week);
};
template <>
struct Codec<documents::HostWeeklyPlan> {
  static void encode(Writer& writer, const documents::HostWeeklyPlan& plan);
};
template <>
struct Codec<documents::HostDecision> {
  static void encode(Writer& writer, const documents::HostDecision& decision);
};
template <>
struct Codec<documents::HostGoal> {
  static void encode(Writer& writer, const documents::HostGoal& goal);
};
template <>
struct Codec<documents::HostAllocation> {
  static void encode(Writer& writer, const documents::HostAllocation& allocation);
};
template <>
struct Codec<documents::HostPlan> {
  static void encode(Writer& writer, const documents::HostPlan& plan);
};
template <class Record>
struct Codec<documents::HostRecords<Record>> {
  static void encode(Writer& writer, const documents::HostRecords<Record>& list) {
    // The array is opened and closed outside the test, so a list without elements still yields []
    // and the native key keeps a list as its value.
    writer.beginArray();
    if (list.records) {
      // Wrapping the bare value in Record is what selects the codec; the same Value would
      // otherwise be written as it stands, under its host keys.
      for (Value record : *list.records) writer.value(Record{record});
    }
    writer.endArray();
  }
};

void Codec<documents::HostOption>::encode(Writer& writer, const documents::HostOption& option) {
  const OptionFields host(option.host, optionKeys);
  ObjectWriter object = writer.object();
  // A missing role becomes "", which names no role, so the native reader refuses the option just
  // as it does for a null role.
  writeCopyOr(object, "role", documents::CopyOr<std::string>{host[OptionKey::role], ""});
  copyValue(object, "label", host[OptionKey::label]);
  object.field("amountCents", KotlinStateBridge::money(host[OptionKey::amountCents]));
}

void Codec<documents::HostOptions>::encode(Writer& writer, const documents::HostOptions& options) {
  writer.value(documents::HostRecords<documents::HostOption>{options.options});
}

void Codec<documents::HostWeekKey>::encode(Writer& writer, const documents::HostWeekKey& week) {
  ObjectWriter object = writer.object();
  // Year and week fall back to 0 but the first weekday to 1. readDecision uses the same three
  // defaults, and the two must agree.
  writeCopyOr(object, "isoYear", documents::CopyOr<std::int64_t>{week.weekYear, 0});
  writeCopyOr(object, "isoWeek", documents::CopyOr<std::int64_t>{week.weekOfYear, 0});
  writeCopyOr(object, "firstWeekday", documents::CopyOr<std::int64_t>{week.weekFirstWeekday, 1});
}

void Codec<documents::HostWeeklyPlan>::encode(Writer& writer, const documents::HostWeeklyPlan& plan) {
  const WeeklyPlanFields host(plan.host, weeklyPlanKeys);
  ObjectWriter object = writer.object();
  object.field("stepCents", KotlinStateBridge::money(host[WeeklyPlanKey::stepCents]));
  copyValue(object, "order", host[WeeklyPlanKey::order]);
  // The host's epoch milliseconds become an instant under a key without the unit suffix. A value
  // that is not a timestamp is written as 1970, so the field is present either way.
  object.field("startedAt", instantOf(host[WeeklyPlanKey::startedAtEpochMillis]));
}

void Codec<documents::HostDecision>::encode(Writer& writer, const documents::HostDecision& decision) {
  const DecisionFields host(decision.host, decisionKeys);
  ObjectWriter object = writer.object();
  copyValue(object, "id", host[DecisionKey::id]);
  object.field("occurredAt", instantOf(host[DecisionKey::occurredAtEpochMillis]));
  copyValue(object, "dayKey", host[DecisionKey::dayKey]);
  object.field("weekKey", documents::HostWeekKey{.weekYear = host[DecisionKey::weekYear],
                                                 .weekOfYear = host[DecisionKey::weekOfYear],
                                                 .weekFirstWeekday = host[DecisionKey::weekFirstWeekday]});
  copyValue(object, "monthKey", host[DecisionKey::monthKey]);
  copyValue(object, "kind", host[DecisionKey::kind]);
  copyValue(object, "label", host[DecisionKey::label]);
  copyValue(object, "categoryKey", host[DecisionKey::categoryKey]);
  object.field("baselineCents", KotlinStateBridge::money(host[DecisionKey::baselineCents]));
  object.field("actualCents", KotlinStateBridge::money(host[DecisionKey::actualCents]));
  object.field("diffCents", KotlinStateBridge::money(host[DecisionKey::diffCents]));
  copyValue(object, "baselineSource", host[DecisionKey::baselineSource]);
  copyValue(object, "actualSource", host[DecisionKey::actualSource]);
  copyValue(object, "confidence", host[DecisionKey::confidence]);
  copyValue(object, "note", host[DecisionKey::note]);
  // A single element that is not an object makes arrayOfObjects give nothing, so the whole list is
  // written as [] and the good options beside it go too.
  object.field("options", documents::HostOptions{arrayOfObjects(host[DecisionKey::options])});
  copyValue(object, "recurringRuleId", host[DecisionKey::recurringRuleId]);
  object.field("deletedAt", optionalInstantOf(host[DecisionKey::deletedAtEpochMillis]));
}

void Codec<documents::HostGoal>::encode(Writer& writer, const documents::HostGoal& goal) {
  const GoalFields host(goal.host, goalKeys);
  ObjectWriter object = writer.object();
  copyValue(object, "id", host[GoalKey::id]);
  copyValue(object, "name", host[GoalKey::name]);
  object.field("targetCents", KotlinStateBridge::money(host[GoalKey::targetCents]));
  object.field("allocatedCents", KotlinStateBridge::money(host[GoalKey::allocatedCents]));
  copyValue(object, "photoRef", host[GoalKey::photoRef]);
  object.field("targetDate", optionalInstantOf(host[GoalKey::targetDateEpochMillis]));
  copyValue(object, "status", host[GoalKey::status]);
  copyValue(object, "photoTextColor", host[GoalKey::photoTextColor]);
  const std::optional<Value>& plan = host[GoalKey::weeklyPlan];
  // A plan that is missing, null or of another kind leaves the key out, and the goal is still
  // written without it.
  if (plan && plan->kind() == Kind::object) object.field("weeklyPlan", documents::HostWeeklyPlan{*plan});
}

void Codec<documents::HostAllocation>::encode(Writer& writer, const documents::HostAllocation& allocation) {
  const AllocationFields host(allocation.host, allocationKeys);
  ObjectWriter object = writer.object();
  copyValue(object, "id", host[AllocationKey::id]);
  copyValue(object, "decisionId", host[AllocationKey::decisionId]);
  copyValue(object, "goalId", host[AllocationKey::goalId]);
  object.field("amountCents", KotlinStateBridge::money(host[AllocationKey::amountCents]));
  copyValue(object, "mode", host[AllocationKey::mode]);
  copyValue(object, "externalTransferId", host[AllocationKey::externalTransferId]);
}

// Writes just these seven keys. A kind, category, goal or recurrence in the host plan is not
// carried, so the result reads back as a planned spend.
void Codec<documents::HostPlan>::encode(Writer& writer, const documents::HostPlan& plan) {
  const PlanFields host(plan.host, planKeys);
  ObjectWriter object = writer.object();
  copyValue(object, "id", host[PlanKey::id]);
  copyValue(object, "label", host[PlanKey::label]);
  object.field("plannedCents", KotlinStateBridge::money(host[PlanKey::plannedCents]));
  object.field("checkInAt", instantOf(host[PlanKey::checkInAtMillis]));
  object.field("expiresAt", instantOf(host[PlanKey::expiresAtMillis]));
  object.field("answeredAt", optionalInstantOf(host[PlanKey::answeredAtMillis]));
  copyValue(object, "decisionId", host[PlanKey::decisionId]);
}

}  // namespace sparefold::json

namespace sparefold::documents {

Money KotlinStateBridge::money(const std::optional<json::Value>& amount) {
  // A missing amount, a null and a string such as "12" all become zero here, whereas wholeState
  // refuses them.
  if (!amount || amount->kind() != Kind::number) return Money::zero;
  if (auto exact = amount->integer()) return Money{*exact};
  // Reached when the number has no exact integer. The fraction is cut towards zero: 12.9 gives 12
  // and -12.9 gives -12.
  const double whole = std::trunc(*amount->number());
  // Beyond the 64-bit range the amount is held at the nearest bound rather than overflowing.
  constexpr double twoToThe63 = 9223372036854775808.0;
  // The bounds are tested before the cast, since casting an out-of-range double to an integer is
  // undefined. The upper test is >= because 2^63 itself is one past the largest value; the lower
  // is a plain < because -2^63 still fits. So 1e19 becomes 9223372036854775807.
  if (whole >= twoToThe63) return Money{std::numeric_limits<std::int64_t>::max()};
  if (whole < -twoToThe63) return Money{std::numeric_limits<std::int64_t>::min()};
  return Money{static_cast<std::int64_t>(whole)};
}

// For keys with the same name and shape in both forms. The object stays open, so the caller can
// add further fields.
void KotlinStateBridge::copy(std::span<const std::string_view> keys, const json::Value& host,
                             json::ObjectWriter& native) {
  for (std::string_view key : keys) copyValue(native, key, member(host, key));
}

// Writes one record into the caller's Writer, which the caller finishes; the output matches an
// element of the decisions list in canonicalJSON.
void KotlinStateBridge::decision(const json::Value& hostDecision, json::Writer& native) {
  native.value(HostDecision{hostDecision});
}

void KotlinStateBridge::goal(const json::Value& hostGoal, json::Writer& native) { native.value(HostGoal{hostGoal}); }

void KotlinStateBridge::plan(const json::Value& hostPlan, json::Writer& native) { native.value(HostPlan{hostPlan}); }

std::optional<std::string> KotlinStateBridge::canonicalJSON(const json::Value& document) {
  auto host = recognised(document);
  if (!host) return std::nullopt;
  json::Writer native;
  // Other top-level keys, such as reminderSchedule and recurringRules, are not carried over. The
  // object writer is a temporary that ends with this statement, which has to happen before finish
  // is called.
  native.object()
      .field("decisions", HostRecords<HostDecision>{host->decisions})
      .field("goals", HostRecords<HostGoal>{host->goals})
      .field("allocations", HostRecords<HostAllocation>{host->allocations})
      .field("plans", HostRecords<HostPlan>{host->plans})
      .field("trackingStartedAt", host->trackingStartedAt);
  auto text = std::move(native).finish();
  if (!text) return std::nullopt;
  return std::move(*text);
}

// Text that does not parse and a document that is not in the host form both give nullopt, so a
// caller cannot tell them apart.
std::optional<std::string> KotlinStateBridge::canonicalJSON(std::string_view bytes) {
  json::Parser parser;
  auto document = parser.parse(bytes);
  if (!document) return std::nullopt;
  return canonicalJSON(*document);
}

}  // namespace sparefold::documents
