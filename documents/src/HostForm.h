#pragma once

// The host form of the state document as the bridge reads it: which keys each record is read from,
// the timestamp conversions, and how a document is recognised. Shared by the rewrite into native text
// (KotlinStateBridge.cpp) and the direct reading of the same records (KotlinStateReading.cpp), so
// that the two cannot disagree on what they take from the host.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "sparefold/calendar/Instant.h"
#include "sparefold/json/Value.h"

namespace sparefold::documents::hostform {

using json::Value;
using Kind = Value::Kind;

// The values of the keys a conversion reads, each at its first appearance (null included), gathered
// in one pass over the host object. `Key` numbers the keys in the order of `names`. A value that is
// not an object has none of them.
template <class Key, std::size_t Count>
class Fields {
 public:
  Fields(const Value& host, const std::array<std::string_view, Count>& names) {
    auto fields = host.fields();
    if (!fields) return;
    for (json::Field field : *fields) {
      for (std::size_t index = 0; index < Count; ++index) {
        if (names[index] != field.key) continue;
        if (!values_[index]) values_[index] = field.value;
        break;
      }
    }
  }

  [[nodiscard]] const std::optional<Value>& operator[](Key key) const { return values_[static_cast<std::size_t>(key)]; }

 private:
  std::array<std::optional<Value>, Count> values_{};
};

// Present and not null: what the value copy carries.
bool isPresent(const std::optional<Value>& value);

// The value of `key` in `object` at its first appearance; nothing when it is missing or `object` is not
// an object.
std::optional<Value> member(const Value& object, std::string_view key);

// The timestamp conversion: milliseconds since 1970 to an instant; anything but a number counts as
// 1970-01-01T00:00:00Z.
Instant instantOf(const std::optional<Value>& milliseconds);
// The optional-timestamp conversion: nothing when missing or null.
std::optional<Instant> optionalInstantOf(const std::optional<Value>& milliseconds);

// The elements of `value` when it is an array of objects only.
std::optional<json::Elements> arrayOfObjects(const std::optional<Value>& value);

enum class OptionKey { role, label, amountCents };
inline constexpr std::array<std::string_view, 3> optionKeys{"role", "label", "amountCents"};
using OptionFields = Fields<OptionKey, optionKeys.size()>;

enum class WeeklyPlanKey { stepCents, order, startedAtEpochMillis };
inline constexpr std::array<std::string_view, 3> weeklyPlanKeys{"stepCents", "order", "startedAtEpochMillis"};
using WeeklyPlanFields = Fields<WeeklyPlanKey, weeklyPlanKeys.size()>;

// Each record's keys as an enumeration and, in the same order, as written, laid out side by side.
// clang-format off
enum class DecisionKey {
  id, occurredAtEpochMillis, dayKey, weekYear, weekOfYear, weekFirstWeekday, monthKey, kind, label, categoryKey,
  baselineCents, actualCents, diffCents, baselineSource, actualSource, confidence, note, options, recurringRuleId,
  deletedAtEpochMillis,
};
inline constexpr std::array<std::string_view, 20> decisionKeys{
    "id", "occurredAtEpochMillis", "dayKey", "weekYear", "weekOfYear", "weekFirstWeekday", "monthKey", "kind",
    "label", "categoryKey", "baselineCents", "actualCents", "diffCents", "baselineSource", "actualSource",
    "confidence", "note", "options", "recurringRuleId", "deletedAtEpochMillis",
};
using DecisionFields = Fields<DecisionKey, decisionKeys.size()>;

enum class GoalKey {
  id, name, targetCents, allocatedCents, photoRef, targetDateEpochMillis, status, photoTextColor, weeklyPlan,
};
inline constexpr std::array<std::string_view, 9> goalKeys{
    "id", "name", "targetCents", "allocatedCents", "photoRef", "targetDateEpochMillis", "status", "photoTextColor",
    "weeklyPlan",
};
using GoalFields = Fields<GoalKey, goalKeys.size()>;

enum class AllocationKey { id, decisionId, goalId, amountCents, mode, externalTransferId };
inline constexpr std::array<std::string_view, 6> allocationKeys{
    "id", "decisionId", "goalId", "amountCents", "mode", "externalTransferId",
};
using AllocationFields = Fields<AllocationKey, allocationKeys.size()>;

enum class PlanKey { id, label, plannedCents, checkInAtMillis, expiresAtMillis, answeredAtMillis, decisionId };
inline constexpr std::array<std::string_view, 7> planKeys{
    "id", "label", "plannedCents", "checkInAtMillis", "expiresAtMillis", "answeredAtMillis", "decisionId",
};
using PlanFields = Fields<PlanKey, planKeys.size()>;
// clang-format on

// A document recognised as the host form, and the parts of it the bridge carries.
struct Document {
  json::Elements decisions;
  std::optional<json::Elements> goals;  // nothing: an empty list
  std::optional<json::Elements> allocations;
  std::optional<json::Elements> plans;
  std::optional<Instant> trackingStartedAt;
};

// `document` as the host form, or nothing when it is not one: not a non-empty object, "decisions"
// missing or not an array of objects, a decision without "occurredAtEpochMillis" (so none is empty),
// or a top-level "trackingStartedAt", which only the native form has.
std::optional<Document> recognised(const Value& document);

}  // namespace sparefold::documents::hostform
