/*
 * Reads and writes the whole application state as one native JSON object. Reading through the
 * codec is lenient: nativefields::read insists on a readable decision list, hands its decisions
 * one by one to a sink, and lets the other fields fall back to empty when they can't be read. The
 * codec supplies a DecisionList as that sink and puts the collected decisions back into the state.
 * wholeFromNative takes a separate path that decodes the fields directly to their types, without
 * those fallbacks.
 */
#include "sparefold/documents/PersistedState.h"

#include <utility>

#include "DecisionList.h"
#include "NativeFields.h"
#include "sparefold/json/ObjectReader.h"
#include "sparefold/json/Parser.h"
#include "sparefold/json/Writer.h"

namespace sparefold::documents {
namespace {

// `value` read as a T, or nothing when it is absent or cannot be read.
template <class T>
std::optional<T> readable(const std::optional<json::Value>& value) {
  if (!value) return std::nullopt;
  auto decoded = value->decode<T>();
  if (!decoded) return std::nullopt;
  return std::move(*decoded);
}

// An absent field and an unreadable one both come back as an empty T, so the caller can't tell
// them apart.
template <class T>
T readableOrEmpty(const std::optional<json::Value>& value) {
  return readable<T>(value).value_or(T{});
}

struct GoalGraph {
  std::vector<Goal> goals;
  std::vector<Allocation> allocations;
};

// A list that may be absent (an empty list) but not unreadable (nothing).
template <class T>
std::optional<std::vector<T>> listUnlessUnreadable(const std::optional<json::Value>& value) {
  if (!value) return std::vector<T>{};
  return readable<std::vector<T>>(value);
}

// Goals and allocations are kept or dropped together. If either list is present but unreadable,
// both come back empty, so allocations are not kept beside a goal list that was lost. An absent
// list doesn't count as unreadable: three readable goals with no "allocations" key give three
// goals and no allocations.
GoalGraph decodeGoalGraph(const std::optional<json::Value>& goals, const std::optional<json::Value>& allocations) {
  auto readGoals = listUnlessUnreadable<Goal>(goals);
  auto readAllocations = listUnlessUnreadable<Allocation>(allocations);
  if (!readGoals || !readAllocations) return {};
  return GoalGraph{.goals = std::move(*readGoals), .allocations = std::move(*readAllocations)};
}

}  // namespace

// Goes through Codec<PersistedState>::decode below, so the lenient rules of nativefields::read
// apply here, not those of wholeFromNative.
std::expected<PersistedState, DecodeError> PersistedState::fromNativeJSON(std::string_view bytes) {
  return json::decode<PersistedState>(bytes);
}

// Builds the state in one step, decisions included, with no sink involved. Absent lists and maps
// become empty, while the two single values stay unset.
std::expected<PersistedState, DecodeError> PersistedState::wholeFromNative(const json::Value& document) {
  using json::ObjectReader;
  using Keys = std::map<std::string, std::string, std::less<>>;
  return ObjectReader::read(document, [](ObjectReader& object) {
    return PersistedState{
        .decisions = object.required<std::vector<Decision>>("decisions"),
        .reminderSchedule = object.optional<ReminderSchedule>("reminderSchedule"),
        .goals = object.optional<std::vector<Goal>>("goals").value_or(std::vector<Goal>{}),
        .allocations = object.optional<std::vector<Allocation>>("allocations").value_or(std::vector<Allocation>{}),
        .plans = object.optional<std::vector<Plan>>("plans").value_or(std::vector<Plan>{}),
        .trackingStartedAt = object.optional<Instant>("trackingStartedAt"),
        .recurringRules =
            object.optional<std::vector<RecurringRule>>("recurringRules").value_or(std::vector<RecurringRule>{}),
        .lastGeneratedKeys = object.optional<Keys>("lastGeneratedKeys").value_or(Keys{})};
  });
}

// `placed` is called with an empty name before the first field, then with each field's name right
// after that field is written. The calls therefore follow the writing order: "", "decisions",
// "reminderSchedule" and so on.
void nativefields::write(json::ObjectWriter& object, const PersistedState& state,
                         const std::function<void(std::string_view)>& placed) {
  auto field = [&](std::string_view name, const auto& value) {
    object.field(name, value);
    // Calling an empty std::function throws, so the callback is tested before each use.
    if (placed) placed(name);
  };
  if (placed) placed("");
  field("decisions", state.decisions);
  field("reminderSchedule", state.reminderSchedule);
  field("goals", state.goals);
  field("allocations", state.allocations);
  field("plans", state.plans);
  field("trackingStartedAt", state.trackingStartedAt);
  field("recurringRules", state.recurringRules);
  field("lastGeneratedKeys", state.lastGeneratedKeys);
}

// The returned state has an empty decision list, because the decisions went to the sink. On
// failure the sink may already hold those that came before the bad one, so a caller that goes on
// to try another form must restart it first, as StateDocument does.
std::expected<PersistedState, DecodeError> nativefields::read(const json::Value& document, DecisionSink& decisions) {
  using json::ObjectReader;
  using json::Value;
  return ObjectReader::read(document, [&decisions](ObjectReader& object) -> std::expected<PersistedState, DecodeError> {
    auto read = json::decodeEach<Decision>(object.required<Value>("decisions"),
                                           [&decisions](Decision&& decision) { decisions.take(std::move(decision)); });
    // A single unreadable decision fails the whole read, unlike the fields below. The field name
    // is added to the error here because decodeEach was given only the list's value.
    if (!read) return std::unexpected(read.error().inside("decisions"));
    PersistedState state;
    state.reminderSchedule = readable<ReminderSchedule>(object.optional<Value>("reminderSchedule"));
    const auto goals = object.optional<Value>("goals");
    const auto allocations = object.optional<Value>("allocations");
    GoalGraph graph = decodeGoalGraph(goals, allocations);
    state.goals = std::move(graph.goals);
    state.allocations = std::move(graph.allocations);
    state.plans = readableOrEmpty<std::vector<Plan>>(object.optional<Value>("plans"));
    state.trackingStartedAt = readable<Instant>(object.optional<Value>("trackingStartedAt"));
    state.recurringRules = readableOrEmpty<std::vector<RecurringRule>>(object.optional<Value>("recurringRules"));
    state.lastGeneratedKeys =
        readableOrEmpty<std::map<std::string, std::string, std::less<>>>(object.optional<Value>("lastGeneratedKeys"));
    return state;
  });
}

}  // namespace sparefold::documents

namespace sparefold::json {

using namespace sparefold::documents;  // the records this file reads and writes, by their own names

std::expected<PersistedState, DecodeError> Codec<PersistedState>::decode(const Value& value) {
  DecisionList decisions;
  auto state = nativefields::read(value, decisions);
  // Decisions are moved in only on success. After a failure the partly filled list is dropped with
  // this function's locals.
  if (state) state->decisions = std::move(decisions).decisions();
  return state;
}

void Codec<PersistedState>::encode(Writer& writer, const PersistedState& state) {
  ObjectWriter object = writer.object();
  nativefields::write(object, state);
}

}  // namespace sparefold::json
