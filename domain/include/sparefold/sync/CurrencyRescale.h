#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <vector>

#include "sparefold/goals/Allocation.h"
#include "sparefold/goals/Goal.h"
#include "sparefold/ledger/Decision.h"
#include "sparefold/money/Money.h"
#include "sparefold/plans/Plan.h"
#include "sparefold/recurrence/RecurringRule.h"

namespace sparefold {

// Re-expresses stored amounts when the user switches to a currency with another number of minor-unit
// digits. The face value is kept and no exchange rate applies: 12.34 in a two-digit currency (1234)
// becomes 12 in a currency without minor units.
struct CurrencyRescale {
  struct Ledger {
    std::vector<Decision> decisions = {};
    std::vector<Goal> goals = {};
    std::vector<Allocation> allocations = {};
    std::vector<Plan> plans = {};
    std::vector<RecurringRule> recurringRules = {};

    friend bool operator==(const Ledger&, const Ledger&) = default;
  };

  // The kinds of record that hold amounts.
  enum class RecordKind { decision, goal, allocation, plan, recurringRule };

  // An amount the new minor unit cannot hold, named as it is stored: the record that holds it and the
  // field ("baselineCents", "options[1].amountCents", "weeklyPlan.stepCents", …) with its value.
  struct Overflow {
    RecordKind recordKind = RecordKind::decision;
    std::string recordId;
    std::string field;
    Money amountCents;

    friend bool operator==(const Overflow&, const Overflow&) = default;
  };

  // `amountCents` in minor units of a currency with `from` digits, for a currency with `to` digits:
  // multiplied by the power of ten when `to` has more digits, clamped at the 64-bit bounds like every
  // amount (`apply` refuses a ledger instead); rounded to the nearest unit, halves away from zero,
  // when it has fewer.
  [[nodiscard]] static Money convert(Money amountCents, std::int64_t from, std::int64_t to);

  // Every amount of the ledger converted, every list in its order. What the converted amounts would
  // make invalid is settled by fixed rules: every decision and plan stays (a decision's three amounts
  // are converted each by itself, so its difference may then be a unit off its two amounts); a goal
  // whose target falls below 1 or whose credit falls below 0 is dropped, and so are the allocations
  // to a dropped goal and those whose amount is no longer positive; a recurring rule whose converted
  // amounts make no valid rule keeps its old amounts. With the same digits the ledger is unchanged.
  //
  // All or nothing: when any amount is too large for the new minor unit, nothing is converted and the
  // first such amount, in the order of the lists and of each record's fields, is the error. A clamped
  // amount would be a changed amount, and a ledger half in the old minor unit would show the rest ten
  // to a thousand times off.
  [[nodiscard]] static std::expected<Ledger, Overflow> apply(Ledger ledger, std::int64_t from, std::int64_t to);
};

}  // namespace sparefold
