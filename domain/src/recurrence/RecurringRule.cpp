/*
 * Builds recurring rules by two routes and converts them to and from JSON. New rules go through
 * `make`, which checks the draft and works out the difference itself, while stored rules come
 * through `restoring`, which keeps the amounts it is given. Both end in the same constructor, so
 * holding a rule does not prove that its amounts passed the checks.
 */
#include "sparefold/recurrence/RecurringRule.h"

#include "sparefold/json/ObjectReader.h"
#include "sparefold/json/Writer.h"

namespace sparefold {
namespace {

// The first failure in this order is the one reported. Together the amount checks give 0 <=
// newCents < previousCents, so the difference is at least one: 1500 and 1000 pass, 1000 and 1000
// give notADiff.
std::optional<RecurringRuleConstructionError> firstFailedCheck(const RecurringRule::Draft& draft) {
  if (draft.previousCents < Money{1}) return RecurringRuleConstructionError::previousNotPositive;
  if (draft.newCents < Money::zero) return RecurringRuleConstructionError::newNegative;
  if (draft.newCents >= draft.previousCents) return RecurringRuleConstructionError::notADiff;
  if (draft.maxPeriods < 1) return RecurringRuleConstructionError::maxPeriodsNotPositive;
  return std::nullopt;
}

}  // namespace

std::expected<RecurringRule, RecurringRuleConstructionError> RecurringRule::make(Draft draft) {
  if (auto error = firstFailedCheck(draft)) return std::unexpected(*error);
  // The difference is computed here because a draft has none to offer, and after the checks it
  // lies between 1 and previousCents, so it cannot overflow. Status and last materialised key are
  // taken over unchecked, which lets an existing rule be rebuilt with its progress kept.
  return RecurringRule(Stored{.id = std::move(draft.id),
                              .label = std::move(draft.label),
                              .categoryKey = std::move(draft.categoryKey),
                              .previousCents = draft.previousCents,
                              .newCents = draft.newCents,
                              .diffCents = draft.previousCents - draft.newCents,
                              .periodUnit = draft.periodUnit,
                              .startsOn = std::move(draft.startsOn),
                              .maxPeriods = draft.maxPeriods,
                              .status = draft.status,
                              .lastMaterialisedKey = std::move(draft.lastMaterialisedKey)});
}

// Unlike `make` this cannot report an error, so code that reads rules has to cope with amounts and
// period counts that `make` would refuse.
RecurringRule RecurringRule::restoring(Stored stored) { return RecurringRule(std::move(stored)); }

namespace json {

// Decoding takes every field as stored, the difference included, and checks none of the rules of
// `make`; the materialiser refuses amounts that make no valid Diff.
std::expected<RecurringRule, DecodeError> Codec<RecurringRule>::decode(const Value& value) {
  return ObjectReader::read(value, [](ObjectReader& object) {
    return RecurringRule::restoring({.id = object.required<std::string>("id"),
                                     .label = object.optional<std::string>("label"),
                                     .categoryKey = object.optional<std::string>("categoryKey"),
                                     .previousCents = object.required<Money>("previousCents"),
                                     .newCents = object.required<Money>("newCents"),
                                     .diffCents = object.required<Money>("diffCents"),
                                     .periodUnit = object.required<RecurringPeriodUnit>("periodUnit"),
                                     .startsOn = object.required<DayKey>("startsOn"),
                                     .maxPeriods = object.required<std::int64_t>("maxPeriods"),
                                     .status = object.required<RecurringRuleStatus>("status"),
                                     .lastMaterialisedKey = object.optional<DayKey>("lastMaterialisedKey")});
  });
}

void Codec<RecurringRule>::encode(Writer& writer, const RecurringRule& rule) {
  // The field names must match those in `decode`. The difference is written although it could be
  // computed, because decoding requires it.
  writer.object()
      .field("id", rule.id())
      .field("label", rule.label())
      .field("categoryKey", rule.categoryKey())
      .field("previousCents", rule.previousCents())
      .field("newCents", rule.newCents())
      .field("diffCents", rule.diffCents())
      .field("periodUnit", rule.periodUnit())
      .field("startsOn", rule.startsOn())
      .field("maxPeriods", rule.maxPeriods())
      .field("status", rule.status())
      .field("lastMaterialisedKey", rule.lastMaterialisedKey());
}

}  // namespace json
}  // namespace sparefold
