/*
 * Builds a decision from a draft, or rebuilds one from stored fields, and converts it to and from
 * JSON. A draft passes the amount and option checks first; then its kind, period keys and
 * difference are derived and its strings moved into the stored form. Decoding goes through
 * `restoring`, which runs neither the checks nor the derivations, so derived fields come back as
 * they were written. Encoding uses the field names that decoding asks for, so a name changed on
 * one side must change on the other.
 */
#include "sparefold/ledger/Decision.h"

#include <algorithm>

#include "sparefold/calendar/PeriodKeys.h"
#include "sparefold/json/ObjectReader.h"
#include "sparefold/json/Writer.h"

namespace sparefold {
namespace {

// Null when no option has the role. The pointer looks into `options`, so it is good only while
// that vector lives unchanged.
const DecisionOption* firstOption(const std::vector<DecisionOption>& options, DecisionOptionRole role) {
  auto found = std::ranges::find(options, role, &DecisionOption::role);
  return found == options.end() ? nullptr : &*found;
}

// Only the first option of each role is compared with the amounts; labels never are.
bool swapOptionsAgree(const std::vector<DecisionOption>& options, Money baselineCents, Money actualCents) {
  const DecisionOption* considered = firstOption(options, DecisionOptionRole::considered);
  const DecisionOption* chosen = firstOption(options, DecisionOptionRole::chosen);
  // A draft with just one of the two roles, or neither, is no swap and has nothing to compare, so
  // it passes.
  if (considered == nullptr || chosen == nullptr) return true;
  // Both sides must match to the cent: with a baseline of 1200 and an actual of 500, options of
  // 1200 and 500 agree, while 1200 and 499 do not.
  return considered->amountCents == baselineCents && chosen->amountCents == actualCents;
}

// The order decides which error a draft with several faults reports: a baseline of 0 with an
// actual of 0 gives `baselineNotPositive`, not `notADiff`.
std::optional<DecisionConstructionError> firstFailedCheck(const Decision::Draft& draft) {
  if (draft.baselineCents <= Money::zero) return DecisionConstructionError::baselineNotPositive;
  if (draft.actualCents < Money::zero) return DecisionConstructionError::actualNegative;
  if (draft.actualCents >= draft.baselineCents) return DecisionConstructionError::notADiff;
  if (!swapOptionsAgree(draft.options, draft.baselineCents, draft.actualCents)) {
    return DecisionConstructionError::swappedOptionsInconsistent;
  }
  return std::nullopt;
}

}  // namespace

// The first rule that fits wins. A recurring rule id outranks a pair of swap options, and the pair
// outranks a zero amount, so a swap for something free is `swapped`, not `skipped`.
DecisionKind deriveDecisionKind(Money actualCents, const std::vector<DecisionOption>& options,
                                const std::optional<std::string>& recurringRuleId) {
  // Presence alone decides: an id that is set but empty still counts as recurring.
  if (recurringRuleId) return DecisionKind::reducedRecurring;
  if (firstOption(options, DecisionOptionRole::considered) && firstOption(options, DecisionOptionRole::chosen)) {
    return DecisionKind::swapped;
  }
  return actualCents == Money::zero ? DecisionKind::skipped : DecisionKind::spentLess;
}

std::expected<Decision, DecisionConstructionError> Decision::make(Draft draft) {
  if (auto error = firstFailedCheck(draft)) return std::unexpected(*error);
  // The kind has to be worked out before the moves below, because it reads the options and the
  // rule id that they take away.
  DecisionKind kind = deriveDecisionKind(draft.actualCents, draft.options, draft.recurringRuleId);
  // The period keys are computed here with the draft's calendar; the JSON form keeps the keys but
  // no calendar. The difference is baseline less actual, so 1200 and 500 store 700.
  return Decision(Stored{.id = std::move(draft.id),
                         .occurredAt = draft.occurredAt,
                         .dayKey = PeriodKeys::dayKey(draft.occurredAt, draft.calendar),
                         .weekKey = PeriodKeys::weekKey(draft.occurredAt, draft.calendar),
                         .monthKey = PeriodKeys::monthKey(draft.occurredAt, draft.calendar),
                         .kind = kind,
                         .label = std::move(draft.label),
                         .categoryKey = std::move(draft.categoryKey),
                         .baselineCents = draft.baselineCents,
                         .actualCents = draft.actualCents,
                         .diffCents = draft.baselineCents - draft.actualCents,
                         .baselineSource = draft.baselineSource,
                         .actualSource = draft.actualSource,
                         .confidence = draft.confidence,
                         .note = std::move(draft.note),
                         .options = std::move(draft.options),
                         .recurringRuleId = std::move(draft.recurringRuleId),
                         .deletedAt = draft.deletedAt});
}

Decision Decision::restoring(Stored stored) { return Decision(std::move(stored)); }

namespace json {

// Decoding takes every field as stored, checking none of the rules of `make`: a stored decision
// whose difference disagrees with its amounts is carried as it is.
std::expected<Decision, DecodeError> Codec<Decision>::decode(const Value& value) {
  return ObjectReader::read(value, [](ObjectReader& object) {
    // The kind, the keys and the difference are required like the amounts: they are read, not
    // recomputed, so a missing one is not filled in from the other fields.
    return Decision::restoring({.id = object.required<std::string>("id"),
                                .occurredAt = object.required<Instant>("occurredAt"),
                                .dayKey = object.required<DayKey>("dayKey"),
                                .weekKey = object.required<WeekKey>("weekKey"),
                                .monthKey = object.required<MonthKey>("monthKey"),
                                .kind = object.required<DecisionKind>("kind"),
                                .label = object.optional<std::string>("label"),
                                .categoryKey = object.optional<std::string>("categoryKey"),
                                .baselineCents = object.required<Money>("baselineCents"),
                                .actualCents = object.required<Money>("actualCents"),
                                .diffCents = object.required<Money>("diffCents"),
                                .baselineSource = object.required<BaselineSource>("baselineSource"),
                                .actualSource = object.required<ActualSource>("actualSource"),
                                .confidence = object.optional<Confidence>("confidence"),
                                .note = object.optional<std::string>("note"),
                                .options = object.required<std::vector<DecisionOption>>("options"),
                                .recurringRuleId = object.optional<std::string>("recurringRuleId"),
                                .deletedAt = object.optional<Instant>("deletedAt")});
  });
}

// Derived fields are written beside the values they came from, since `decode` needs them all.
void Codec<Decision>::encode(Writer& writer, const Decision& decision) {
  writer.object()
      .field("id", decision.id())
      .field("occurredAt", decision.occurredAt())
      .field("dayKey", decision.dayKey())
      .field("weekKey", decision.weekKey())
      .field("monthKey", decision.monthKey())
      .field("kind", decision.kind())
      .field("label", decision.label())
      .field("categoryKey", decision.categoryKey())
      .field("baselineCents", decision.baselineCents())
      .field("actualCents", decision.actualCents())
      .field("diffCents", decision.diffCents())
      .field("baselineSource", decision.baselineSource())
      .field("actualSource", decision.actualSource())
      .field("confidence", decision.confidence())
      .field("note", decision.note())
      .field("options", decision.options())
      .field("recurringRuleId", decision.recurringRuleId())
      .field("deletedAt", decision.deletedAt());
}

}  // namespace json
}  // namespace sparefold
