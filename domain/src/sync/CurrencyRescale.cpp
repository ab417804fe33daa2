#include "sparefold/sync/CurrencyRescale.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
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
  if (digits >= digitsBeyondAnyAmount) return Money::zero;
  std::uint64_t factor = 1;
  for (std::int64_t digit = 0; digit < digits; ++digit) factor *= 10;
  const bool negative = amountCents.cents < 0;
  const std::uint64_t magnitude =
      negative ? 0 - static_cast<std::uint64_t>(amountCents.cents) : static_cast<std::uint64_t>(amountCents.cents);
  const auto rounded = static_cast<std::int64_t>((magnitude + factor / 2) / factor);
  return Money{negative ? -rounded : rounded};
}

using RecordKind = CurrencyRescale::RecordKind;

// The largest magnitude that `digits` more digits leave inside the 64-bit range.
std::int64_t largestScalableMagnitude(std::int64_t digits) {
  std::int64_t largest = std::numeric_limits<std::int64_t>::max();
  for (std::int64_t digit = 0; digit < std::min(digits, digitsBeyondAnyAmount); ++digit) largest /= 10;
  return largest;
}

// The conversion between two fixed digit counts, applied to every amount of a ledger. With more digits
// an amount may not fit the new minor unit; the first such amount met is noted, and the ledger is then
// refused whole.
class Rescaling {
 private:
  // Converts the amounts of one record, each named by its field. Defined before its callers, which
  // need its deduced type.
  auto amountsOf(RecordKind recordKind, const std::string& recordId) {
    return [this, recordKind, &recordId](Money amountCents, std::string_view field) {
      if (!overflow_ && !fits(amountCents)) {
        overflow_ = {
            .recordKind = recordKind, .recordId = recordId, .field = std::string(field), .amountCents = amountCents};
      }
      return CurrencyRescale::convert(amountCents, from_, to_);
    };
  }

  // Whether the amount converts exactly; only more digits can fail, and the most negative amount has
  // no magnitude in range.
  [[nodiscard]] bool fits(Money amountCents) const {
    if (to_ <= from_) return true;
    return amountCents.cents != std::numeric_limits<std::int64_t>::min() &&
           std::abs(amountCents.cents) <= largestMagnitude_;
  }

 public:
  Rescaling(std::int64_t from, std::int64_t to)
      : from_(from),
        to_(to),
        largestMagnitude_(to > from ? largestScalableMagnitude(saturatingSubtract(to, from)) : 0) {}

  [[nodiscard]] const std::optional<CurrencyRescale::Overflow>& overflow() const { return overflow_; }

  Decision decision(const Decision& decision) {
    Decision::Stored fields = decision.stored();
    auto amount = amountsOf(RecordKind::decision, fields.id);
    fields.baselineCents = amount(fields.baselineCents, "baselineCents");
    fields.actualCents = amount(fields.actualCents, "actualCents");
    fields.diffCents = amount(fields.diffCents, "diffCents");
    for (std::size_t index = 0; index < fields.options.size(); ++index) {
      Money& amountCents = fields.options[index].amountCents;
      amountCents = amount(amountCents, "options[" + std::to_string(index) + "].amountCents");
    }
    return Decision::restoring(std::move(fields));
  }

  // Absent when the converted amounts fail the checks of a new goal.
  std::optional<Goal> goal(const Goal& goal) {
    auto amount = amountsOf(RecordKind::goal, goal.id());
    const Money targetCents = amount(goal.targetCents(), "targetCents");
    const Money allocatedCents = amount(goal.allocatedCents(), "allocatedCents");
    std::optional<Money> stepCents;
    if (goal.weeklyPlan()) stepCents = amount(goal.weeklyPlan()->stepCents, "weeklyPlan.stepCents");
    auto converted = goal.with({.targetCents = targetCents, .allocatedCents = allocatedCents, .stepCents = stepCents});
    if (!converted) return std::nullopt;
    return std::move(*converted);
  }

  // Absent when the goal was dropped or the converted amount is no longer positive. The amount is
  // converted either way: an amount too large for the new minor unit refuses the ledger even when its
  // allocation would be dropped.
  std::optional<Allocation> allocation(const Allocation& allocation, bool goalKept) {
    Allocation::Fields fields = allocation.fields();
    fields.amountCents = amountsOf(RecordKind::allocation, fields.id)(fields.amountCents, "amountCents");
    if (!goalKept || fields.amountCents <= Money::zero) return std::nullopt;
    return Allocation::restoring(std::move(fields));
  }

  Plan plan(Plan plan) {
    plan.plannedCents = amountsOf(RecordKind::plan, plan.id)(plan.plannedCents, "plannedCents");
    return plan;
  }

  // The rule with converted amounts and their difference when they make a valid rule, else the rule
  // as it was.
  RecurringRule recurringRule(const RecurringRule& rule) {
    auto amount = amountsOf(RecordKind::recurringRule, rule.id());
    auto converted = RecurringRule::make({.id = rule.id(),
                                          .label = rule.label(),
                                          .categoryKey = rule.categoryKey(),
                                          .previousCents = amount(rule.previousCents(), "previousCents"),
                                          .newCents = amount(rule.newCents(), "newCents"),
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
  std::int64_t largestMagnitude_;
  std::optional<CurrencyRescale::Overflow> overflow_;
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
                                               const std::vector<Goal>& keptGoals, Rescaling& rescaling) {
  std::unordered_set<std::string_view> keptGoalIds;
  for (const Goal& goal : keptGoals) keptGoalIds.insert(goal.id());
  return validConvertedRecords(allocations, [&](const Allocation& allocation) {
    return rescaling.allocation(allocation, keptGoalIds.contains(allocation.goalId()));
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

std::expected<CurrencyRescale::Ledger, CurrencyRescale::Overflow> CurrencyRescale::apply(Ledger ledger,
                                                                                         std::int64_t from,
                                                                                         std::int64_t to) {
  if (from == to) return ledger;
  Rescaling rescaling(from, to);
  // List by list in the ledger's order, so that the overflow reported is the first one there.
  std::vector<Decision> decisions =
      convertedRecords(ledger.decisions, [&](const Decision& each) { return rescaling.decision(each); });
  std::vector<Goal> goals = validConvertedRecords(ledger.goals, [&](const Goal& each) { return rescaling.goal(each); });
  std::vector<Allocation> allocations = allocationsToKeptGoals(ledger.allocations, goals, rescaling);
  std::vector<Plan> plans = convertedRecords(ledger.plans, [&](const Plan& each) { return rescaling.plan(each); });
  std::vector<RecurringRule> recurringRules =
      convertedRecords(ledger.recurringRules, [&](const RecurringRule& each) { return rescaling.recurringRule(each); });
  if (rescaling.overflow()) return std::unexpected(*rescaling.overflow());
  return Ledger{.decisions = std::move(decisions),
                .goals = std::move(goals),
                .allocations = std::move(allocations),
                .plans = std::move(plans),
                .recurringRules = std::move(recurringRules)};
}

}  // namespace sparefold
