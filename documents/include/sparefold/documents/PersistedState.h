#pragma once

#include <expected>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sparefold/calendar/Instant.h"
#include "sparefold/goals/Allocation.h"
#include "sparefold/goals/Goal.h"
#include "sparefold/json/Codec.h"
#include "sparefold/json/DecodeError.h"
#include "sparefold/json/Value.h"
#include "sparefold/ledger/Decision.h"
#include "sparefold/plans/Plan.h"
#include "sparefold/recurrence/RecurringRule.h"
#include "sparefold/reminders/ReminderSchedule.h"

namespace sparefold::documents {

// The desktop application's whole ledger as its state document holds it. The empty state (every list
// empty, nothing optional present) is what a missing or unreadable document reads as.
struct PersistedState {
  std::vector<Decision> decisions = {};  // deleted ones included
  std::optional<ReminderSchedule> reminderSchedule = std::nullopt;
  std::vector<Goal> goals = {};  // every status, in document order
  std::vector<Allocation> allocations = {};
  std::vector<Plan> plans = {};
  std::optional<Instant> trackingStartedAt = std::nullopt;
  std::vector<RecurringRule> recurringRules = {};
  // The application's own bookkeeping, carried and never interpreted here.
  std::map<std::string, std::string, std::less<>> lastGeneratedKeys = {};

  // The state that `bytes`, a document in the native form, holds: a failure only when they are not
  // JSON, not an object, or their decisions cannot all be read. Any other field that cannot be read
  // is left empty (goals and allocations together); see Codec<PersistedState>.
  [[nodiscard]] static std::expected<PersistedState, DecodeError> fromNativeJSON(std::string_view bytes);
  // The state of a native-form document read whole, for the one program that writes it: every field
  // present (and not null) must read, the reminder schedule, the tracking start and the generated keys
  // as much as the lists, and the failure names the first that does not (`reminderSchedule.everyNDays`).
  [[nodiscard]] static std::expected<PersistedState, DecodeError> wholeFromNative(const json::Value& document);

  friend bool operator==(const PersistedState&, const PersistedState&) = default;
};

}  // namespace sparefold::documents

namespace sparefold::json {
// The native form: one object with a key per field, in the fields' order; an absent reminder schedule
// or tracking start is left out. Reading requires "decisions" and reads every other key forgivingly:
// a key that is missing, null or cannot be read leaves its field empty, and goals and allocations are
// kept or dropped together, since allocations without their goals (or the reverse) would mislead.
template <>
struct Codec<documents::PersistedState> {
  [[nodiscard]] static std::expected<documents::PersistedState, DecodeError> decode(const Value& value);
  static void encode(Writer& writer, const documents::PersistedState& state);
};
}  // namespace sparefold::json
