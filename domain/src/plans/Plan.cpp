/*
 * Builds plan ids, postpones check-ins, settles an answer's category and goal, and converts plans
 * to and from JSON. `snoozed` and `resolvedForAnswer` return new values and leave the plan they
 * are called on unchanged.
 */
#include "sparefold/plans/Plan.h"

#include <algorithm>

#include "sparefold/json/ObjectReader.h"
#include "sparefold/json/Writer.h"

namespace sparefold {

// The same template and occurrence give the same id each time: "rent" and "5" become "rent@5".
std::string Plan::generatedId(std::string_view templateId, std::string_view occurrenceKey) {
  std::string id(templateId);
  id += '@';
  id += occurrenceKey;
  return id;
}

Plan Plan::snoozed(Instant until) const {
  Plan moved = *this;
  moved.checkInAt = until;
  // A snooze leaves at least a day to answer and never brings the expiry forward. For a plan that
  // expires in 36 hours, snoozing by 1 hour keeps the 36, while snoozing by 20 hours moves it to
  // 44.
  moved.expiresAt = std::max(expiresAt, until + secondsPerDay);
  return moved;
}

Plan::ResolvedAnswer Plan::resolvedForAnswer(const std::optional<std::string>& chosenCategoryKey,
                                             const std::optional<std::string>& chosenGoalId) const {
  // Each field falls back on its own, so an answer may choose a category and keep the plan's goal.
  // An absent choice cannot clear the plan's value, but a present empty string replaces it.
  return ResolvedAnswer{.categoryKey = chosenCategoryKey ? chosenCategoryKey : categoryKey,
                        .goalId = chosenGoalId ? chosenGoalId : goalId};
}

namespace json {

// Decoding checks nothing beyond the types; a plan stored without a kind is a planned spend.
std::expected<Plan, DecodeError> Codec<Plan>::decode(const Value& value) {
  return ObjectReader::read(value, [](ObjectReader& object) {
    return Plan{.id = object.required<std::string>("id"),
                .label = object.required<std::string>("label"),
                .plannedCents = object.required<Money>("plannedCents"),
                .checkInAt = object.required<Instant>("checkInAt"),
                .expiresAt = object.required<Instant>("expiresAt"),
                .answeredAt = object.optional<Instant>("answeredAt"),
                .decisionId = object.optional<std::string>("decisionId"),
                .kind = object.optional<PlanKind>("kind").value_or(PlanKind::spend),
                .categoryKey = object.optional<std::string>("categoryKey"),
                .goalId = object.optional<std::string>("goalId"),
                .recurrence = object.optional<Recurrence>("recurrence"),
                .templateId = object.optional<std::string>("templateId"),
                .occurrenceKey = object.optional<std::string>("occurrenceKey")};
  });
}

void Codec<Plan>::encode(Writer& writer, const Plan& plan) {
  // The kind is written for spends too, so the default in `decode` matters only for plans stored
  // without one.
  writer.object()
      .field("id", plan.id)
      .field("label", plan.label)
      .field("plannedCents", plan.plannedCents)
      .field("checkInAt", plan.checkInAt)
      .field("expiresAt", plan.expiresAt)
      .field("answeredAt", plan.answeredAt)
      .field("decisionId", plan.decisionId)
      .field("kind", plan.kind)
      .field("categoryKey", plan.categoryKey)
      .field("goalId", plan.goalId)
      .field("recurrence", plan.recurrence)
      .field("templateId", plan.templateId)
      .field("occurrenceKey", plan.occurrenceKey);
}

}  // namespace json
}  // namespace sparefold
