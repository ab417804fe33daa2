/*
 * Builds goals by two routes and maps them to and from JSON. New and edited goals go through
 * `make`, which checks the amounts, while `restoring` takes the fields as given and is the route
 * decoding uses. A stored goal can therefore hold amounts that `make` refuses, and editing it
 * through `with` then fails unless the changes bring them into range.
 */
#include "sparefold/goals/Goal.h"

#include "sparefold/json/ObjectReader.h"
#include "sparefold/json/Writer.h"

namespace sparefold {
namespace {

std::optional<GoalConstructionError> firstFailedCheck(Money targetCents, Money allocatedCents) {
  // The target is checked first, so when both amounts are out of range only targetNotPositive is
  // reported.
  if (targetCents < Money{1}) return GoalConstructionError::targetNotPositive;
  if (allocatedCents < Money::zero) return GoalConstructionError::allocatedNegative;
  return std::nullopt;
}

}  // namespace

std::expected<Goal, GoalConstructionError> Goal::make(Fields fields) {
  if (auto error = firstFailedCheck(fields.targetCents, fields.allocatedCents)) return std::unexpected(*error);
  return Goal(std::move(fields));
}

Goal Goal::restoring(Fields fields) { return Goal(std::move(fields)); }

std::expected<Goal, GoalConstructionError> Goal::with(const AmountChanges& changes) const {
  // Changes are made on a copy, so a refused edit leaves this goal as it was.
  Fields changed = fields_;
  changed.targetCents = changes.targetCents.value_or(fields_.targetCents);
  changed.allocatedCents = changes.allocatedCents.value_or(fields_.allocatedCents);
  // The step lives inside the weekly plan, so a goal without a plan ignores a step change.
  if (changed.weeklyPlan) changed.weeklyPlan->stepCents = changes.stepCents.value_or(changed.weeklyPlan->stepCents);
  return make(std::move(changed));
}

std::string_view id(GoalPhotoTextColor color) { return caseName(color); }

namespace json {

// Stored goals are taken as they are, without the checks of `make`. Goals saved before the text
// colour existed have none and read as light text.
std::expected<Goal, DecodeError> Codec<Goal>::decode(const Value& value) {
  return ObjectReader::read(value, [](ObjectReader& object) {
    return Goal::restoring(
        {.id = object.required<std::string>("id"),
         .name = object.required<std::string>("name"),
         .targetCents = object.required<Money>("targetCents"),
         .allocatedCents = object.required<Money>("allocatedCents"),
         .photoRef = object.optional<std::string>("photoRef"),
         .targetDate = object.optional<Instant>("targetDate"),
         .status = object.required<GoalStatus>("status"),
         .photoTextColor = object.optional<GoalPhotoTextColor>("photoTextColor").value_or(GoalPhotoTextColor::light),
         .weeklyPlan = object.optional<WeeklyPlan>("weeklyPlan")});
  });
}

// The keys must match the ones decode reads. The id, name, status and both amounts are required
// there, so a goal written without one of them could not be read back.
void Codec<Goal>::encode(Writer& writer, const Goal& goal) {
  writer.object()
      .field("id", goal.id())
      .field("name", goal.name())
      .field("targetCents", goal.targetCents())
      .field("allocatedCents", goal.allocatedCents())
      .field("photoRef", goal.photoRef())
      .field("targetDate", goal.targetDate())
      .field("status", goal.status())
      .field("photoTextColor", goal.photoTextColor())
      .field("weeklyPlan", goal.weeklyPlan());
}

}  // namespace json
}  // namespace sparefold
