/*
 * Checks the rules for crediting kept money to goals: what a new allocation may hold, how much of
 * one decision may be credited, how a goal's stored total is compared with its credits, and the
 * JSON form. New allocations go through Allocation::make, which checks the amount, while
 * Allocation::restoring and the JSON reader accept stored amounts as they are.
 * AllocationPolicy::validate and GoalLedger work on a list of allocations handed to them, so the
 * tests need nothing but small tables.
 */
#include "sparefold/goals/Allocation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "sparefold/goals/AllocationPolicy.h"
#include "sparefold/goals/GoalLedger.h"
#include "sparefold/json/Parser.h"
#include "sparefold/json/Writer.h"
#include "tests/support/CalendarTestSupport.h"

namespace sparefold {
namespace {

using testing::calendar;
using testing::utc;

// Uses restoring because the tables need amounts that make refuses, such as the zero candidate on
// a fully credited decision. The defaults, goal g1 and the virtual mode, let a row name only what
// matters to it.
Allocation credit(std::string id, std::optional<std::string> decisionId, std::int64_t cents, std::string goalId = "g1",
                  AllocationMode mode = AllocationMode::virtual_) {
  return Allocation::restoring({.id = std::move(id),
                                .decisionId = std::move(decisionId),
                                .goalId = std::move(goalId),
                                .amountCents = Money{cents},
                                .mode = mode});
}

// A decision that kept 500.
Decision keptFiveHundred(const std::string& id) {
  // The kept money is the baseline minus the actual spending, 800 − 300 = 500, and the limits in
  // the policy table are set around that figure.
  auto decision = Decision::make({.id = id,
                                  .occurredAt = utc(2025, 3, 12, 18, 30),
                                  .calendar = calendar("Europe/Berlin", Weekday::monday),
                                  .baselineCents = Money{800},
                                  .actualCents = Money{300}});
  // A googletest ASSERT can only be used in a function returning void, so a broken fixture is
  // reported by throwing.
  if (!decision) throw std::logic_error("the fixture decision is valid");
  return *decision;
}

// The boundary lies between 0 and 1 cent: zero is refused with the same error as a negative
// amount. The accepted allocation fills in the optional fields as well, to show that make hands
// each of them through unchanged.
TEST(AllocationMake, RefusesAnAmountThatIsNotPositive) {
  for (std::int64_t cents : {0, -1}) {
    auto allocation = Allocation::make({.id = "a1", .goalId = "g1", .amountCents = Money{cents}});
    ASSERT_FALSE(allocation.has_value()) << cents;
    EXPECT_EQ(allocation.error(), AllocationConstructionError::amountNotPositive);
  }
  auto one = Allocation::make({.id = "a1",
                               .decisionId = "d1",
                               .goalId = "g1",
                               .amountCents = Money{1},
                               .mode = AllocationMode::banked,
                               .externalTransferId = "t-9"});
  ASSERT_TRUE(one.has_value());
  EXPECT_EQ(one->decisionId(), "d1");
  EXPECT_EQ(one->goalId(), "g1");
  EXPECT_EQ(one->amountCents(), Money{1});
  EXPECT_EQ(one->mode(), AllocationMode::banked);
  EXPECT_EQ(one->externalTransferId(), "t-9");
}

// validate adds the candidate to the existing credits of the same decision and refuses only a sum
// above the kept amount, so reaching it exactly is allowed: 200 + 300 = 500 passes and 200 + 301
// does not. Goal and mode play no part in the sum: 200 banked for g2, 100 for g3 and a candidate
// of 201 make 501. A candidate not tied to the given decision passes whatever its amount, so
// validate has to be called with the decision the candidate names.
TEST(AllocationPolicy, CreditsADecisionUpToTheMoneyItKept) {
  struct Case {
    const char* label;
    std::vector<Allocation> existing;
    Allocation candidate;
    bool accepted;
  };
  // The table keeps the layout written for it.
  // clang-format off
  const Case cases[] = {
      {"reaching the kept amount exactly", {credit("a1", "d1", 200)}, credit("new", "d1", 300), true},
      {"one cent beyond it", {credit("a1", "d1", 200)}, credit("new", "d1", 301), false},
      {"the first credit alone beyond it", {}, credit("new", "d1", 501), false},
      {"fully credited already", {credit("a1", "d1", 200), credit("a2", "d1", 300)}, credit("new", "d1", 1), false},
      {"a zero candidate on a full decision", {credit("a1", "d1", 200), credit("a2", "d1", 300)},
       credit("new", "d1", 0), true},
      {"credits of other decisions do not count", {credit("a1", "d1", 200), credit("a2", "d2", 900)},
       credit("new", "d1", 300), true},
      {"credits tied to no decision do not count", {credit("a1", std::nullopt, 900), credit("a2", "d1", 200)},
       credit("new", "d1", 300), true},
      {"credits to every goal and of every mode count",
       {credit("a1", "d1", 200, "g2", AllocationMode::banked), credit("a2", "d1", 100, "g3")},
       credit("new", "d1", 201), false},
      {"a candidate for another decision is not summed", {credit("a1", "d1", 500)}, credit("new", "d2", 10000),
       true},
      {"a candidate tied to no decision is not summed", {credit("a1", "d1", 500)},
       credit("new", std::nullopt, 10000), true},
  };
  // clang-format on
  const Decision decision = keptFiveHundred("d1");
  for (const Case& c : cases) {
    // The candidate is passed separately and is not in the existing list. If it were in both, it
    // would count twice.
    auto verdict = AllocationPolicy::validate(c.candidate, c.existing, decision);
    EXPECT_EQ(verdict.has_value(), c.accepted) << c.label;
    // The error may only be read when there is one. A wrongly accepted row has already failed the
    // check above.
    if (!verdict) {
      EXPECT_EQ(verdict.error(), AllocationPolicy::ValidationError::exceedsDecisionDiff) << c.label;
    }
  }
}

// The sum takes in credits of each mode, with or without a decision, as long as the goal id
// matches: 200 + 50 + 25 = 275 for g1. A goal without credits gives zero.
TEST(GoalLedger, SumsTheCreditsOfOneGoal) {
  const std::vector<Allocation> allocations{
      credit("a1", "d1", 200, "g1"),
      credit("a2", std::nullopt, 50, "g1", AllocationMode::banked),
      credit("a3", "d2", 700, "g2"),
      credit("a4", "d3", 25, "g1"),
  };
  EXPECT_EQ(GoalLedger::allocatedCents("g1", allocations), Money{275});
  EXPECT_EQ(GoalLedger::allocatedCents("g2", allocations), Money{700});
  EXPECT_EQ(GoalLedger::allocatedCents("g3", allocations), Money::zero);

  struct Case {
    std::int64_t allocated;
    std::vector<Allocation> allocations;
    bool consistent;
  };
  // A goal stores its own total, and isConsistent compares that with the sum of its credits. The
  // match has to be exact: 274 against 275 is already inconsistent, and so is a goal that still
  // says 0 while credits exist.
  const Case cases[] = {
      {0, {}, true},
      {275, allocations, true},
      {274, allocations, false},
      {0, allocations, false},
  };
  for (const Case& c : cases) {
    auto goal =
        Goal::make({.id = "g1", .name = "Bike", .targetCents = Money{1000}, .allocatedCents = Money{c.allocated}});
    ASSERT_TRUE(goal.has_value());
    EXPECT_EQ(GoalLedger::isConsistent(*goal, c.allocations), c.consistent) << c.allocated;
  }
}

// Optional fields without a value are left out of the text, not written as null, and reading the
// text back gives an equal allocation. The whole text is compared, so changing the key order or
// the spelling of a mode breaks this test.
TEST(AllocationJson, LeavesOutAbsentKeysAndReadsThemBack) {
  const Allocation untied = credit("a1", std::nullopt, 250);
  auto text = json::encode(untied);
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(*text, R"({"id":"a1","goalId":"g1","amountCents":{"cents":250},"mode":"virtual"})");
  EXPECT_EQ(json::decode<Allocation>(*text), untied);

  // A negative amount must survive writing and reading, although make would refuse it. Adding that
  // check to the reader would make such stored data unreadable.
  const Allocation banked = Allocation::restoring({.id = "a2",
                                                   .decisionId = "d1",
                                                   .goalId = "g1",
                                                   .amountCents = Money{-5},
                                                   .mode = AllocationMode::banked,
                                                   .externalTransferId = "t-9"});
  text = json::encode(banked);
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(*text, R"({"id":"a2","decisionId":"d1","goalId":"g1","amountCents":{"cents":-5},"mode":"banked",)"
                   R"("externalTransferId":"t-9"})");
  EXPECT_EQ(json::decode<Allocation>(*text), banked) << "stored amounts are not checked";
}

// decisionId may be missing, but if it is present it must be a string. Mode names are matched with
// their case, so "Virtual" is refused. An error inside a value starts with the key it was found
// under, while a missing key is named in the message itself.
TEST(AllocationJson, RefusesMalformedStoredAllocations) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {R"({"id":"a1","amountCents":{"cents":1},"mode":"virtual"})", R"(Missing key "goalId")"},
      {R"({"id":"a1","goalId":"g1","amountCents":{"cents":1}})", R"(Missing key "mode")"},
      {R"({"id":"a1","goalId":"g1","amountCents":{"cents":1},"mode":"Virtual"})",
       R"(mode: Unknown AllocationMode value: "Virtual")"},
      {R"({"id":"a1","decisionId":4,"goalId":"g1","amountCents":{"cents":1},"mode":"banked"})",
       "decisionId: Expected a string but found a number"},
  };
  for (const Case& c : cases) {
    auto allocation = json::decode<Allocation>(c.text);
    ASSERT_FALSE(allocation.has_value()) << c.text;
    EXPECT_EQ(allocation.error().message(), c.message);
  }
}

}  // namespace
}  // namespace sparefold
