#pragma once

#include <expected>
#include <optional>
#include <string>

#include "sparefold/calendar/Instant.h"
#include "sparefold/goals/GoalConstructionError.h"
#include "sparefold/goals/GoalPhotoTextColor.h"
#include "sparefold/goals/GoalStatus.h"
#include "sparefold/goals/WeeklyPlan.h"
#include "sparefold/json/Codec.h"
#include "sparefold/money/Money.h"

namespace sparefold {

// Something the user saves for: a target amount and the amount credited to it so far. The credited
// amount is kept on the goal itself; GoalLedger tells whether it still agrees with the allocations.
// A goal may hold more than its target: the user keeps crediting it after reaching it.
class Goal {
 public:
  // Every field, in the stored order.
  struct Fields {
    std::string id;
    std::string name;
    Money targetCents;
    Money allocatedCents;
    std::optional<std::string> photoRef = std::nullopt;
    std::optional<Instant> targetDate = std::nullopt;
    GoalStatus status = GoalStatus::active;
    GoalPhotoTextColor photoTextColor = GoalPhotoTextColor::light;
    std::optional<WeeklyPlan> weeklyPlan = std::nullopt;

    friend bool operator==(const Fields&, const Fields&) = default;
  };

  // New amounts for `with`; an absent one keeps the current value. `stepCents` changes the weekly
  // plan's step and is ignored when the goal has no plan.
  struct AmountChanges {
    std::optional<Money> targetCents = std::nullopt;
    std::optional<Money> allocatedCents = std::nullopt;
    std::optional<Money> stepCents = std::nullopt;
  };

  // A goal with a positive target and a credited amount of zero or more; every field as given.
  [[nodiscard]] static std::expected<Goal, GoalConstructionError> make(Fields fields);
  // A stored goal exactly as it was stored, with no checks.
  static Goal restoring(Fields fields);

  // A copy with the changed amounts, checked as `make` checks a new goal.
  [[nodiscard]] std::expected<Goal, GoalConstructionError> with(const AmountChanges& changes) const;

  [[nodiscard]] const std::string& id() const { return fields_.id; }
  [[nodiscard]] const std::string& name() const { return fields_.name; }
  [[nodiscard]] Money targetCents() const { return fields_.targetCents; }
  [[nodiscard]] Money allocatedCents() const { return fields_.allocatedCents; }
  [[nodiscard]] const std::optional<std::string>& photoRef() const { return fields_.photoRef; }
  [[nodiscard]] const std::optional<Instant>& targetDate() const { return fields_.targetDate; }
  [[nodiscard]] GoalStatus status() const { return fields_.status; }
  [[nodiscard]] GoalPhotoTextColor photoTextColor() const { return fields_.photoTextColor; }
  [[nodiscard]] const std::optional<WeeklyPlan>& weeklyPlan() const { return fields_.weeklyPlan; }
  // Every field at once, for a copy with one field changed that keeps all the others.
  [[nodiscard]] const Fields& fields() const { return fields_; }

  friend bool operator==(const Goal&, const Goal&) = default;

 private:
  explicit Goal(Fields fields) : fields_(std::move(fields)) {}

  Fields fields_;
};

namespace json {
template <>
struct Codec<Goal> {
  [[nodiscard]] static std::expected<Goal, DecodeError> decode(const Value& value);
  static void encode(Writer& writer, const Goal& goal);
};
}  // namespace json

}  // namespace sparefold
