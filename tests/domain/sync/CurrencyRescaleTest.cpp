/*
 * Checks how money amounts move from one number of minor-unit digits to another. `convert`
 * rescales a single amount, rounding when digits are lost and clamping when the result leaves the
 * 64-bit range. `apply` runs over the five lists of a `Ledger` and returns either a new ledger or
 * an `Overflow` naming the first amount that does not fit. On the way decisions and plans stay
 * whatever they become, goals that turn invalid go together with their allocations, allocations
 * that are not positive go too, and a recurring rule that would turn invalid keeps its old
 * amounts. Equal digits leave the ledger untouched.
 */
#include "sparefold/sync/CurrencyRescale.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <expected>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "sparefold/json/Writer.h"
#include "tests/support/CalendarTestSupport.h"

namespace sparefold {

// The test framework finds this printer by argument-dependent lookup, so it has to stand in the
// namespace of `CurrencyRescale` itself; in the unnamed namespace below it would not be found.
inline void PrintTo(const CurrencyRescale::Ledger& ledger, std::ostream* out) {
  // A generic lambda, since each list holds another record type. A list that cannot be encoded
  // prints a placeholder, so the rest of the ledger still shows in the failure.
  auto list = [&](const char* name, const auto& records) {
    *out << name << ": " << json::encode(records).value_or("(unwritable)") << "\n";
  };
  list("decisions", ledger.decisions);
  list("goals", ledger.goals);
  list("allocations", ledger.allocations);
  list("plans", ledger.plans);
  list("recurringRules", ledger.recurringRules);
}

inline void PrintTo(const CurrencyRescale::Overflow& overflow, std::ostream* out) {
  *out << "overflow of " << overflow.field << " " << overflow.amountCents.cents << " in record " << overflow.recordId;
}

// Lookup also searches the namespaces of a template's arguments, which is how this overload is
// found for a `std::expected`.
inline void PrintTo(const std::expected<CurrencyRescale::Ledger, CurrencyRescale::Overflow>& rescaled,
                    std::ostream* out) {
  if (rescaled) {
    PrintTo(*rescaled, out);
  } else {
    PrintTo(rescaled.error(), out);
  }
}

namespace {

using testing::day;
using testing::utc;

constexpr std::int64_t largest = std::numeric_limits<std::int64_t>::max();
// Its magnitude is one more than that of `largest`, so negating it overflows. Code that takes an
// absolute value first would fail on the rows that use it.
constexpr std::int64_t smallest = std::numeric_limits<std::int64_t>::min();

TEST(CurrencyRescale, ConvertsOneAmount) {
  struct Case {
    std::int64_t cents;
    std::int64_t from;
    std::int64_t to;
    std::int64_t expected;
  };
  // Losing digits divides by a power of ten: 1495 from 3 to 2 digits is 149.5 and becomes 150,
  // while -1494 is -149.4 and becomes -149. Ten to the 19th no longer fits in 64 bits, yet
  // `smallest` over it is about -0.92 and must give -1. In the last two rows even the difference
  // between the digit counts overflows, so it cannot simply be subtracted.
  const Case cases[] = {
      {1234, 2, 2, 1234},
      {-7, 3, 3, -7},
      // Fewer digits: the nearest whole unit, halves away from zero on either side.
      {149, 2, 0, 1},
      {150, 2, 0, 2},
      {-150, 2, 0, -2},
      {-149, 2, 0, -1},
      {49, 2, 0, 0},
      {50, 2, 0, 1},
      {-49, 2, 0, 0},
      {-50, 2, 0, -1},
      {12345, 3, 0, 12},
      {12500, 3, 0, 13},
      {-12500, 3, 0, -13},
      {1495, 3, 2, 150},
      {-1494, 3, 2, -149},
      {largest, 2, 0, 92233720368547758},
      {smallest, 2, 0, -92233720368547758},
      {smallest, 18, 0, -9},
      {smallest, 19, 0, -1},
      {largest, 20, 0, 0},
      // More digits: exact while in range, clamped at the bound beyond it.
      {5, 0, 2, 500},
      {-7, 0, 3, -7000},
      {1234, 2, 3, 12340},
      {1, 0, 18, 1'000'000'000'000'000'000},
      {92233720368547758, 0, 2, 9223372036854775800},
      {92233720368547759, 0, 2, largest},
      {-92233720368547758, 0, 2, -9223372036854775800},
      {-92233720368547759, 0, 2, smallest},
      {100'000'000'000'000'000, 0, 3, largest},
      {1, 0, 19, largest},
      {-1, 0, 40, smallest},
      {0, 0, 40, 0},
      {3, smallest, largest, largest},
      {3, largest, smallest, 0},
  };
  for (const Case& c : cases) {
    // `convert` has no way to report an overflow and silently returns the bound. `apply` refuses
    // such an amount instead, as the tests further down show.
    EXPECT_EQ(CurrencyRescale::convert(Money{c.cents}, c.from, c.to), Money{c.expected})
        << c.cents << " from " << c.from << " to " << c.to << " digits";
  }
}

DecisionOption option(DecisionOptionRole role, std::int64_t cents) {
  return DecisionOption{.role = role, .label = "option", .amountCents = Money{cents}};
}

// Stored decisions are rescaled whatever they hold, so these are restored rather than made. Every
// field is set, so that every comparison of a rescaled decision also shows that no field was lost.
Decision decision(std::string id, std::int64_t baseline, std::int64_t actual, std::int64_t diff,
                  std::vector<DecisionOption> options = {}) {
  // `kind` reads `options` before `.options` moves from it. That is sound because the initializers
  // in a braced list are evaluated in the order they are written.
  return Decision::restoring({.id = std::move(id),
                              .occurredAt = utc(2025, 3, 12, 18, 30),
                              .dayKey = day("2025-03-12"),
                              .weekKey = {.isoYear = 2025, .isoWeek = 11, .firstWeekday = 2},
                              .monthKey = MonthKey::parse("2025-03").value(),
                              .kind = options.empty() ? DecisionKind::spentLess : DecisionKind::swapped,
                              .label = "Sneakers",
                              .categoryKey = "shopping",
                              .baselineCents = Money{baseline},
                              .actualCents = Money{actual},
                              .diffCents = Money{diff},
                              .baselineSource = BaselineSource::alternativeOption,
                              .actualSource = ActualSource::linkedTransaction,
                              .confidence = Confidence::likely,
                              .note = "the old pair still fits",
                              .options = std::move(options),
                              .recurringRuleId = "r0",
                              .deletedAt = utc(2025, 3, 13)});
}

TEST(CurrencyRescale, ConvertsADecisionsAmountsEachByItselfAndKeepsEveryDecision) {
  using enum DecisionOptionRole;
  struct Case {
    std::int64_t from;
    std::int64_t to;
    Decision before;
    Decision after;
  };
  // No amount is derived from the others. In the first row 250, 149 and 101 become 3, 1 and 1,
  // although 3 minus 1 is 2; recomputing the difference would break the expected value. Options
  // follow the same rounding, so -51 becomes -1.
  const Case cases[] = {
      {2, 0, decision("d", 250, 149, 101), decision("d", 3, 1, 1)},
      // The actual amount rounds up to the baseline: no longer a Diff by its amounts, yet it stays, and
      // its difference keeps its own rounding.
      {2, 0, decision("d", 210, 150, 60), decision("d", 2, 2, 1)},
      {2, 0, decision("d", 250, 149, 101, {option(considered, 250), option(chosen, 149), option(chosen, -51)}),
       decision("d", 3, 1, 1, {option(considered, 3), option(chosen, 1), option(chosen, -1)})},
      {3, 0, decision("d", 1500, 499, 1001), decision("d", 2, 0, 1)},
      {3, 0, decision("d", -2500, -1499, -1001), decision("d", -3, -1, -1)},
      {0, 2, decision("d", 13, 5, 8, {option(considered, 13), option(chosen, 5)}),
       decision("d", 1300, 500, 800, {option(considered, 1300), option(chosen, 500)})},
      {2, 3, decision("d", 999, -7, 1006), decision("d", 9990, -70, 10060)},
      {0, 2, decision("d", 0, 0, 0), decision("d", 0, 0, 0)},
  };
  for (const Case& c : cases) {
    const auto rescaled = CurrencyRescale::apply({.decisions = {c.before}}, c.from, c.to);
    // Equality with a plain ledger also demands that the result holds a value, so a refusal fails
    // here. The lists left out are empty on both sides, which shows that nothing was added to
    // them.
    EXPECT_EQ(rescaled, CurrencyRescale::Ledger{.decisions = {c.after}}) << c.from << " to " << c.to;
  }
}

Goal goal(std::int64_t target, std::int64_t allocated, std::optional<std::int64_t> step = std::nullopt) {
  // Without a step the goal has no weekly plan at all, which differs from a plan whose step is
  // zero.
  std::optional<WeeklyPlan> plan;
  if (step) {
    plan = WeeklyPlan{.stepCents = Money{*step}, .order = WeeklyPlan::Order::startBig, .startedAt = utc(2025, 1, 6)};
  }
  return Goal::restoring({.id = "g1",
                          .name = "Bike",
                          .targetCents = Money{target},
                          .allocatedCents = Money{allocated},
                          .photoRef = "bike.heic",
                          .targetDate = utc(2025, 9, 1),
                          .status = GoalStatus::achieved,
                          .photoTextColor = GoalPhotoTextColor::dark,
                          .weeklyPlan = plan});
}

// The default goal is the fixed identifier that `goal` gives its records, so an allocation belongs
// to that goal unless a test names another.
Allocation allocation(std::string id, std::int64_t amount, std::string goalId = "g1") {
  return Allocation::restoring({.id = std::move(id),
                                .decisionId = "d1",
                                .goalId = std::move(goalId),
                                .amountCents = Money{amount},
                                .mode = AllocationMode::banked,
                                .externalTransferId = "tx-9"});
}

TEST(CurrencyRescale, DropsAGoalThatBecomesInvalidWithItsAllocations) {
  struct Case {
    std::int64_t from;
    std::int64_t to;
    Goal before;
    std::optional<Goal> after;
  };
  // Validity is judged on the converted amounts: the target has to be above zero and the allocated
  // amount not below it. An allocated -40 becomes 0 and the goal stays, while -50 becomes -1 and
  // the goal goes. In the third row the step of 250 is 2.5 units and rounds up to 3.
  const Case cases[] = {
      {2, 0, goal(40, 0), std::nullopt},  // the target rounds to zero
      {2, 0, goal(50, 0), goal(1, 0)},
      {2, 0, goal(5000, 40, 250), goal(50, 0, 3)},
      {2, 0, goal(5000, -40), goal(50, 0)},  // a credit that rounds to zero is no longer negative
      {2, 0, goal(5000, -50), std::nullopt},
      {3, 0, goal(499, 1500), std::nullopt},
      {3, 0, goal(1500, 2500, -1500), goal(2, 3, -2)},  // the step is not checked
      {0, 2, goal(12, 3, 1), goal(1200, 300, 100)},
      {0, 2, goal(0, 3), std::nullopt},  // already invalid
      {2, 3, goal(999, 1, 7), goal(9990, 10, 70)},
  };
  for (const Case& c : cases) {
    // The amount of 5000 stays positive under each of these conversions, so only the fate of its
    // goal can remove the allocation.
    const CurrencyRescale::Ledger before{.goals = {c.before}, .allocations = {allocation("a1", 5000)}};
    const auto rescaled = CurrencyRescale::apply(before, c.from, c.to);
    if (c.after) {
      const Allocation converted = allocation("a1", CurrencyRescale::convert(Money{5000}, c.from, c.to).cents);
      EXPECT_EQ(rescaled, (CurrencyRescale::Ledger{.goals = {*c.after}, .allocations = {converted}}))
          << c.from << " to " << c.to;
    } else {
      EXPECT_EQ(rescaled, CurrencyRescale::Ledger{}) << c.from << " to " << c.to;
    }
  }
}

TEST(CurrencyRescale, KeepsOnlyPositiveAllocationsToGoalsThatStay) {
  const CurrencyRescale::Ledger before{
      .goals = {goal(60000, 1000)},
      .allocations = {allocation("a1", 40), allocation("a2", 50), allocation("a3", -50), allocation("a4", 149),
                      allocation("a5", 900, "a goal that is not there"), allocation("a6", 250)}};
  // The amounts 40 and -50 become 0 and -1 and are dropped, and `a5` goes because its goal is not
  // in the ledger. The goal's own 1000 becomes 10 by plain conversion; it is not summed again from
  // the allocations, which now add up to 5.
  EXPECT_EQ(CurrencyRescale::apply(before, 2, 0),
            (CurrencyRescale::Ledger{.goals = {goal(600, 10)},
                                     .allocations = {allocation("a2", 1), allocation("a4", 1), allocation("a6", 3)}}));
  // With more digits nothing rounds to zero, so `a1` stays this time. The negative amount and the
  // unknown goal still lead to a drop, so the filter is not tied to losing digits.
  EXPECT_EQ(CurrencyRescale::apply(before, 0, 3),
            (CurrencyRescale::Ledger{.goals = {goal(60000000, 1000000)},
                                     .allocations = {allocation("a1", 40000), allocation("a2", 50000),
                                                     allocation("a4", 149000), allocation("a6", 250000)}}));
}

// The difference is passed separately so that a test can store one that disagrees with the two
// amounts, and a `maxPeriods` of 0 gives a rule that is invalid whatever its amounts are.
RecurringRule rule(std::int64_t previous, std::int64_t next, std::int64_t diff, std::int64_t maxPeriods = 12) {
  return RecurringRule::restoring({.id = "r1",
                                   .label = "Streaming plan",
                                   .categoryKey = "subscriptions",
                                   .previousCents = Money{previous},
                                   .newCents = Money{next},
                                   .diffCents = Money{diff},
                                   .periodUnit = RecurringPeriodUnit::monthly,
                                   .startsOn = day("2025-01-31"),
                                   .maxPeriods = maxPeriods,
                                   .status = RecurringRuleStatus::ended,
                                   .lastMaterialisedKey = day("2025-02-28")});
}

TEST(CurrencyRescale, ConvertsARecurringRuleOnlyIntoAValidRule) {
  struct Case {
    std::int64_t from;
    std::int64_t to;
    RecurringRule before;
    RecurringRule after;
  };
  // A converted rule is taken only if the new amount is still below the previous one and not
  // negative, and the rule is otherwise valid. If not, the record comes back whole with its old
  // numbers: 1499 and 501 from 3 digits both become 1, so the rule keeps 1499, 501 and 998. An
  // amount of -499 rounds to 0 and passes, giving 3, 0 and a difference of 3.
  const Case cases[] = {
      {2, 0, rule(1000, 980, 20), rule(1000, 980, 20)},  // 10 and 10 is no reduction
      {2, 0, rule(1599, 999, 600), rule(16, 10, 6)},
      {2, 0, rule(1000, 500, 7), rule(10, 5, 5)},  // the difference is recomputed
      {2, 0, rule(1599, 999, 600, 0), rule(1599, 999, 600, 0)},
      {2, 0, rule(149, 0, 149), rule(1, 0, 1)},
      {2, 0, rule(149, 49, 100), rule(1, 0, 1)},
      {2, 0, rule(49, 0, 49), rule(49, 0, 49)},
      {3, 0, rule(2500, 1500, 1000), rule(3, 2, 1)},
      {3, 0, rule(1499, 501, 998), rule(1499, 501, 998)},
      {3, 0, rule(2500, -499, 2999), rule(3, 0, 3)},
      {0, 2, rule(16, 10, 6), rule(1600, 1000, 600)},
      {0, 2, rule(10, 10, 0), rule(10, 10, 0)},  // already invalid
      {2, 3, rule(999, 1, 998), rule(9990, 10, 9980)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CurrencyRescale::apply({.recurringRules = {c.before}}, c.from, c.to),
              CurrencyRescale::Ledger{.recurringRules = {c.after}})
        << c.from << " to " << c.to << ": " << json::encode(c.before).value_or("");
  }
}

Plan plan(std::string id, std::int64_t planned) {
  return Plan{.id = std::move(id),
              .label = "Headphones",
              .plannedCents = Money{planned},
              .checkInAt = utc(2025, 3, 20),
              .expiresAt = utc(2025, 3, 27),
              .goalId = "g1"};
}

// The identifiers are deliberately unsorted, and some records cannot survive a change of digits.
// Both goals carry the same identifier, so the allocation `a2` still has a goal when the one with
// a zero target is dropped.
CurrencyRescale::Ledger sampleLedger() {
  return CurrencyRescale::Ledger{
      .decisions = {decision("d3", 250, 149, 101), decision("d1", 5000, 0, 5000), decision("d2", 0, 10, -10)},
      .goals = {goal(0, 0), goal(9000, 250, 500)},
      .allocations = {allocation("a2", 250), allocation("a1", 0)},
      .plans = {plan("p2", 12999), plan("p1", -5), plan("p3", 40)},
      .recurringRules = {rule(1000, 980, 20), rule(1599, 999, 600)}};
}

TEST(CurrencyRescale, KeepsTheOrderOfEveryList) {
  // `value()` throws if the ledger is refused, which ends the test before the lists are compared.
  const CurrencyRescale::Ledger rescaled = CurrencyRescale::apply(sampleLedger(), 2, 0).value();
  EXPECT_EQ(rescaled.decisions,
            (std::vector{decision("d3", 3, 1, 1), decision("d1", 50, 0, 50), decision("d2", 0, 0, 0)}));
  EXPECT_EQ(rescaled.goals, std::vector{goal(90, 3, 5)});
  EXPECT_EQ(rescaled.allocations, std::vector{allocation("a2", 3)});
  // Unlike allocations, plans have no lower bound: -5 and 40 both become 0 and stay in their
  // places.
  EXPECT_EQ(rescaled.plans, (std::vector{plan("p2", 130), plan("p1", 0), plan("p3", 0)}));
  // The first rule would become 10 and 10, so it keeps its old amounts in the middle of a
  // converted ledger.
  EXPECT_EQ(rescaled.recurringRules, (std::vector{rule(1000, 980, 20), rule(16, 10, 6)}));
}

TEST(CurrencyRescale, SameDigitsLeaveEvenInvalidRecordsAlone) {
  for (std::int64_t digits : {0, 2, 3}) {
    // Going from 2 to 0 digits this same ledger loses a goal and an allocation, so validity must
    // not be checked at all when the digits are equal.
    EXPECT_EQ(CurrencyRescale::apply(sampleLedger(), digits, digits), sampleLedger()) << digits;
  }
}

// The largest magnitude that two more digits leave inside the 64-bit range.
constexpr std::int64_t limit = largest / 100;

// Each amount here fits easily after two more digits, so whatever a test puts in its place is the
// only possible cause of a refusal. The parameter exists because an option's amount lies nested
// inside a decision.
CurrencyRescale::Ledger oneOfEach(std::int64_t optionCents = 149) {
  using enum DecisionOptionRole;
  return CurrencyRescale::Ledger{
      .decisions = {decision("d1", 250, 149, 101, {option(considered, 250), option(chosen, optionCents)})},
      .goals = {goal(9000, 250, 500)},
      .allocations = {allocation("a1", 250)},
      .plans = {plan("p1", 12999)},
      .recurringRules = {rule(1599, 999, 600)}};
}

// All or nothing: a single amount that more digits would carry past the 64-bit range refuses the
// whole ledger, whichever record holds it, and names it. Fewer digits never refuse.
TEST(CurrencyRescale, RefusesTheWholeLedgerOverOneAmountTooLargeForTheNewMinorUnit) {
  using Kind = CurrencyRescale::RecordKind;
  using Ledger = CurrencyRescale::Ledger;
  struct Case {
    Kind kind;
    std::string id;
    std::string field;
    // A plain function pointer is enough, as the lambdas below capture nothing.
    void (*place)(Ledger&, std::int64_t);  // puts `cents` in that field
  };
  const Case cases[] = {
      {Kind::decision, "d1", "baselineCents",
       [](Ledger& ledger, std::int64_t cents) { ledger.decisions[0] = decision("d1", cents, 149, 101); }},
      {Kind::decision, "d1", "actualCents",
       [](Ledger& ledger, std::int64_t cents) { ledger.decisions[0] = decision("d1", 250, cents, 101); }},
      {Kind::decision, "d1", "diffCents",
       [](Ledger& ledger, std::int64_t cents) { ledger.decisions[0] = decision("d1", 250, 149, cents); }},
      {Kind::decision, "d1", "options[1].amountCents",
       [](Ledger& ledger, std::int64_t cents) { ledger.decisions = oneOfEach(cents).decisions; }},
      {Kind::goal, "g1", "targetCents",
       [](Ledger& ledger, std::int64_t cents) { ledger.goals[0] = goal(cents, 250, 500); }},
      {Kind::goal, "g1", "allocatedCents",
       [](Ledger& ledger, std::int64_t cents) { ledger.goals[0] = goal(9000, cents, 500); }},
      {Kind::goal, "g1", "weeklyPlan.stepCents",
       [](Ledger& ledger, std::int64_t cents) { ledger.goals[0] = goal(9000, 250, cents); }},
      {Kind::allocation, "a1", "amountCents",
       [](Ledger& ledger, std::int64_t cents) { ledger.allocations[0] = allocation("a1", cents); }},
      // An allocation that the change would drop, its goal being gone, still counts.
      {Kind::allocation, "a2", "amountCents",
       [](Ledger& ledger, std::int64_t cents) { ledger.allocations.push_back(allocation("a2", cents, "gone")); }},
      {Kind::plan, "p1", "plannedCents",
       [](Ledger& ledger, std::int64_t cents) { ledger.plans[0] = plan("p1", cents); }},
      {Kind::recurringRule, "r1", "previousCents",
       [](Ledger& ledger, std::int64_t cents) { ledger.recurringRules[0] = rule(cents, 999, 600); }},
      {Kind::recurringRule, "r1", "newCents",
       [](Ledger& ledger, std::int64_t cents) { ledger.recurringRules[0] = rule(1599, cents, 600); }},
  };
  for (const Case& c : cases) {
    // These are the first value past the bound on each side and the two ends of the type. `limit`
    // is 92233720368547758, so one more times 100 is 9223372036854775900, just above the largest
    // 64-bit value.
    for (std::int64_t cents : {limit + 1, -limit - 1, largest, smallest}) {
      // Built afresh for each amount, because `place` changes the ledger it is given.
      CurrencyRescale::Ledger ledger = oneOfEach();
      c.place(ledger, cents);
      // The amount reported is the stored one, before any conversion, so it can be matched with
      // the record it names.
      EXPECT_EQ(CurrencyRescale::apply(ledger, 0, 2),
                std::unexpected(CurrencyRescale::Overflow{
                    .recordKind = c.kind, .recordId = c.id, .field = c.field, .amountCents = Money{cents}}))
          << c.field << " " << cents;
      // Only success is checked, since with fewer digits these extreme amounts may drop a goal or
      // leave a rule unconverted, depending on the field.
      EXPECT_TRUE(CurrencyRescale::apply(ledger, 2, 0).has_value()) << c.field << " " << cents;
      EXPECT_EQ(CurrencyRescale::apply(ledger, 3, 3), ledger) << c.field << " " << cents;
    }
  }
}

TEST(CurrencyRescale, ConvertsEveryAmountAtTheLimitExactly) {
  using enum DecisionOptionRole;
  const CurrencyRescale::Ledger before{
      .decisions = {decision("d1", limit, -limit, limit, {option(considered, limit), option(chosen, -limit)})},
      .goals = {goal(limit, limit, -limit)},
      .allocations = {allocation("a1", limit)},
      .plans = {plan("p1", -limit)},
      // The stored difference is not an amount the change converts: it is recomputed.
      .recurringRules = {rule(limit, limit - 1, largest)}};
  // As a constant expression this would not compile if the product overflowed, so the compiler
  // itself confirms that `limit` fits. The rule's difference becomes `scaled` minus `scaled -
  // 100`, which is 100.
  constexpr std::int64_t scaled = limit * 100;
  EXPECT_EQ(CurrencyRescale::apply(before, 0, 2),
            (CurrencyRescale::Ledger{.decisions = {decision("d1", scaled, -scaled, scaled,
                                                            {option(considered, scaled), option(chosen, -scaled)})},
                                     .goals = {goal(scaled, scaled, -scaled)},
                                     .allocations = {allocation("a1", scaled)},
                                     .plans = {plan("p1", -scaled)},
                                     .recurringRules = {rule(scaled, scaled - 100, 100)}}));
}

// The amount reported is the first in the order of the lists, and of a record's fields.
TEST(CurrencyRescale, NamesTheFirstAmountTooLargeInTheLedgersOrder) {
  CurrencyRescale::Ledger ledger = oneOfEach();
  ledger.recurringRules[0] = rule(largest, 999, 600);
  // Both amounts of this goal are too large, and so is the rule's. Goals come before rules, and
  // `allocatedCents` before the plan's step, so `limit + 2` is the one expected; the three values
  // differ so that a wrong pick shows.
  ledger.goals[0] = goal(9000, limit + 2, limit + 1);
  // Going from 1 to 3 digits applies the same factor of 100 as from 0 to 2, so `limit` holds here
  // as well.
  const auto refused = CurrencyRescale::apply(ledger, 1, 3);
  ASSERT_FALSE(refused.has_value());
  EXPECT_EQ(refused.error(), (CurrencyRescale::Overflow{.recordKind = CurrencyRescale::RecordKind::goal,
                                                        .recordId = "g1",
                                                        .field = "allocatedCents",
                                                        .amountCents = Money{limit + 2}}));
}

// Changes by more digits than any currency has, at the edge of the 64-bit range.
TEST(CurrencyRescale, EighteenMoreDigitsLeaveRoomForNineAndNineteenOnlyForZero) {
  // Ten to the 40th cannot be held in 64 bits, but zero needs no factor and must not be refused
  // because of it.
  EXPECT_EQ(CurrencyRescale::apply({.plans = {plan("p1", 0)}}, 0, 40),
            CurrencyRescale::Ledger{.plans = {plan("p1", 0)}});
  // Ten to the 19th is already above the largest value of about 9.22 times ten to the 18th, so
  // even 1 is refused, while 9 with eighteen more digits still fits.
  EXPECT_FALSE(CurrencyRescale::apply({.plans = {plan("p1", 1)}}, 0, 19).has_value());
  EXPECT_TRUE(CurrencyRescale::apply({.plans = {plan("p1", 9)}}, 0, 18).has_value());
}

}  // namespace
}  // namespace sparefold
