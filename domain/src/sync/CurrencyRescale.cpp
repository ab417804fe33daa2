/*
 * Converts the amounts of a ledger from one number of decimal digits to another: more digits
 * multiply by a power of ten and saturate, fewer digits divide and round. `apply` builds one
 * Rescaling and runs it over each list of records, goals before allocations, because an allocation
 * stays only if its goal does. Goals and allocations that turn invalid are dropped, a recurring
 * rule that would turn invalid keeps its old amounts, and decisions and plans are converted
 * without a check. Rounding loses information, so converting there and back need not restore an
 * amount.
 */
#include "sparefold/sync/CurrencyRescale.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "sparefold/money/Saturating.h"

namespace sparefold {
namespace {

// Past 19 more digits every amount but zero is beyond the 64-bit range; with 20 fewer, every amount
// rounds to zero, since the largest magnitude, 2^63, is below half of 10^20.
constexpr std::int64_t digitsBeyondAnyAmount = 20;

// Works one digit at a time, so that an amount that reaches the 64-bit limit stays there in the
// later rounds. With two more digits 1250 becomes 125000.
Money multipliedByPowerOfTen(Money amountCents, std::int64_t digits) {
  std::int64_t cents = amountCents.cents;
  // The cap keeps the loop at 20 rounds at most, however far apart the two digit counts are.
  for (std::int64_t digit = 0; digit < std::min(digits, digitsBeyondAnyAmount); ++digit) {
    cents = saturatingMultiply(cents, 10);
  }
  return Money{cents};
}

// sign × ((|cents| + f div 2) div f) for f = 10^digits, on the unsigned magnitude so that the most
// negative amount has one; 10^19 and the sums below it still fit 64 unsigned bits.
Money roundedToPowerOfTen(Money amountCents, std::int64_t digits) {
  // This has to come before the loop below, since 10^20 no longer fits the unsigned factor.
  if (digits >= digitsBeyondAnyAmount) return Money::zero;
  std::uint64_t factor = 1;
  for (std::int64_t digit = 0; digit < digits; ++digit) factor *= 10;
  const bool negative = amountCents.cents < 0;
  const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(amountCents.cents)
                                           : static_cast<std::uint64_t>(amountCents.cents);
  // Adding half the factor before the truncating division rounds halves away from zero: with two
  // digits fewer, 149 gives 199 / 100 = 1, 150 gives 200 / 100 = 2, and -150 gives -2. The cast
  // and the negation cannot overflow, because `convert` calls this with at least one digit to drop
  // and the quotient is then about a tenth of 2^63 at most.
  const auto rounded = static_cast<std::int64_t>((magnitude + factor / 2) / factor);
  return Money{negative ? -rounded : rounded};
}

// The conversion between two fixed digit counts, applied to every amount of a ledger.
class Rescaling {
 public:
  Rescaling(std::int64_t from, std::int64_t to) : from_(from), to_(to) {}

  Money operator()(Money amountCents) const { return CurrencyRescale::convert(amountCents, from_, to_); }

  Decision decision(const Decision& decision) const {
    std::vector<DecisionOption> options = decision.options();
    for (DecisionOption& option : options) option.amountCents = (*this)(option.amountCents);
    // The day, week and month keys are copied, not worked out again. The difference is converted
    // by itself and not recomputed, so rounding can set it one apart from the other two: with two
    // digits fewer, 250, 110 and 140 become 3, 1 and 1.
    return Decision::restoring({.id = decision.id(),
                                .occurredAt = decision.occurredAt(),
                                .dayKey = decision.dayKey(),
                                .weekKey = decision.weekKey(),
                                .monthKey = decision.monthKey(),
                                .kind = decision.kind(),
                                .label = decision.label(),
                                .categoryKey = decision.categoryKey(),
                                .baselineCents = (*this)(decision.baselineCents()),
                                .actualCents = (*this)(decision.actualCents()),
                                .diffCents = (*this)(decision.diffCents()),
                                .baselineSource = decision.baselineSource(),
                                .actualSource = decision.actualSource(),
                                .confidence = decision.confidence(),
                                .note = decision.note(),
                                .options = std::move(options),
                                .recurringRuleId = decision.recurringRuleId(),
                                .deletedAt = decision.deletedAt()});
  }

  // Absent when the converted amounts fail the checks of a new goal.
  std::optional<Goal> goal(const Goal& goal) const {
    std::optional<Money> stepCents;
    // A goal without a weekly plan has no step to convert, so the value stays absent.
    if (goal.weeklyPlan()) stepCents = (*this)(goal.weeklyPlan()->stepCents);
    auto converted = goal.with({.targetCents = (*this)(goal.targetCents()),
                                .allocatedCents = (*this)(goal.allocatedCents()),
                                .stepCents = stepCents});
    if (!converted) return std::nullopt;
    return std::move(*converted);
  }

  // Absent when the converted amount is no longer positive.
  std::optional<Allocation> allocation(const Allocation& allocation) const {
    // Rounding can use up a small allocation: with two digits fewer, 49 becomes 0 and is dropped,
    // while 50 becomes 1 and stays.
    const Money amountCents = (*this)(allocation.amountCents());
    if (amountCents <= Money::zero) return std::nullopt;
    return Allocation::restoring({.id = allocation.id(),
                                  .decisionId = allocation.decisionId(),
                                  .goalId = allocation.goalId(),
                                  .amountCents = amountCents,
                                  .mode = allocation.mode(),
                                  .externalTransferId = allocation.externalTransferId()});
  }

  // Works on its own copy, so the caller's plan keeps its amount.
  Plan plan(Plan plan) const {
    plan.plannedCents = (*this)(plan.plannedCents);
    return plan;
  }

  // The rule with converted amounts and their difference when they make a valid rule, else the rule
  // as it was.
  RecurringRule recurringRule(const RecurringRule& rule) const {
    // `make` recomputes the difference from the rounded amounts. With two digits fewer, 120 and
    // 110 both become 1, which is notADiff, so that rule keeps 120 and 110. A stored rule with
    // fewer than one period fails the checks too and also stays as it was.
    auto converted = RecurringRule::make({.id = rule.id(),
                                          .label = rule.label(),
                                          .categoryKey = rule.categoryKey(),
                                          .previousCents = (*this)(rule.previousCents()),
                                          .newCents = (*this)(rule.newCents()),
                                          .periodUnit = rule.periodUnit(),
                                          .startsOn = rule.startsOn(),
                                          .maxPeriods = rule.maxPeriods(),
                                          .status = rule.status(),
                                          .lastMaterialisedKey = rule.lastMaterialisedKey()});
    return converted ? std::move(*converted) : rule;
  }

 private:
  std::int64_t from_;
  std::int64_t to_;
};

// Gives exactly one result for each record, in the same order, for conversions that drop nothing.
template <class Record, class Convert>
std::vector<Record> convertedRecords(const std::vector<Record>& records, Convert convert) {
  std::vector<Record> converted;
  converted.reserve(records.size());
  for (const Record& record : records) converted.push_back(convert(record));
  return converted;
}

// The converted records that stay valid, in their order.
template <class Record, class Convert>
std::vector<Record> validConvertedRecords(const std::vector<Record>& records, Convert convert) {
  std::vector<Record> converted;
  converted.reserve(records.size());
  for (const Record& record : records) {
    if (std::optional<Record> valid = convert(record)) converted.push_back(std::move(*valid));
  }
  return converted;
}

// Allocations are checked after the goals: one whose goal was dropped goes with it.
std::vector<Allocation> allocationsToKeptGoals(const std::vector<Allocation>& allocations,
                                               const std::vector<Goal>& keptGoals, const Rescaling& rescaling) {
  // The set holds views of the identifiers, not copies, so the kept goals must not change while it
  // is in use.
  std::unordered_set<std::string_view> keptGoalIds;
  for (const Goal& goal : keptGoals) keptGoalIds.insert(goal.id());
  return validConvertedRecords(allocations, [&](const Allocation& allocation) -> std::optional<Allocation> {
    // An allocation whose goal was not in the ledger to begin with is dropped here too.
    if (!keptGoalIds.contains(allocation.goalId())) return std::nullopt;
    return rescaling.allocation(allocation);
  });
}

}  // namespace

Money CurrencyRescale::convert(Money amountCents, std::int64_t from, std::int64_t to) {
  // The subtraction saturates because the digit counts can be any 64-bit numbers; a clamped
  // difference is still far above 20, where both helpers give their limiting result. From 2 digits
  // to 0, 1250 becomes 13.
  if (to > from) return multipliedByPowerOfTen(amountCents, saturatingSubtract(to, from));
  if (to < from) return roundedToPowerOfTen(amountCents, saturatingSubtract(from, to));
  return amountCents;
}

CurrencyRescale::Ledger CurrencyRescale::apply(Ledger ledger, std::int64_t from, std::int64_t to) {
  // With equal digit counts the ledger comes back untouched, so no record is checked or dropped
  // either.
  if (from == to) return ledger;
  const Rescaling rescaling(from, to);
  std::vector<Goal> goals =
      validConvertedRecords(ledger.goals, [&](const Goal& goal) { return rescaling.goal(goal); });
  // Needs the finished list of goals, and has to read it before it is moved into the result below.
  std::vector<Allocation> allocations = allocationsToKeptGoals(ledger.allocations, goals, rescaling);
  return Ledger{
      .decisions = convertedRecords(ledger.decisions, [&](const Decision& each) { return rescaling.decision(each); }),
      .goals = std::move(goals),
      .allocations = std::move(allocations),
      .plans = convertedRecords(ledger.plans, [&](const Plan& each) { return rescaling.plan(each); }),
      .recurringRules = convertedRecords(ledger.recurringRules,
                                         [&](const RecurringRule& each) { return rescaling.recurringRule(each); })};
}

}  // namespace sparefold
