/*
 * Checks how a goal is built, changed and stored. Goal::make and with() refuse a target that is
 * not positive or a negative credit, while Goal::restoring and JSON decoding take such amounts as
 * they stand. The tests use that difference: restored() supplies both the expected values and the
 * starting goals that make() would refuse. The JSON tests compare exact text, so key order and
 * omitted keys are part of what they pin down.
 */
#include "sparefold/goals/Goal.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "sparefold/json/Parser.h"
#include "sparefold/json/Writer.h"
#include "tests/support/CalendarTestSupport.h"

namespace sparefold {
namespace {

using testing::utc;

const WeeklyPlan bigSteps{.stepCents = Money{500}, .order = WeeklyPlan::Order::startBig, .startedAt = utc(2025, 1, 6)};

// Status and text colour differ from the defaults that a new goal gets, active and light, and the
// optional photo and date are filled in. A field lost on the way therefore shows up as an
// inequality.
Goal::Fields fields(std::int64_t target, std::int64_t allocated, std::optional<WeeklyPlan> weeklyPlan = std::nullopt) {
  return Goal::Fields{.id = "g1",
                      .name = "Bike",
                      .targetCents = Money{target},
                      .allocatedCents = Money{allocated},
                      .photoRef = "bike.heic",
                      .targetDate = utc(2025, 9, 1),
                      .status = GoalStatus::achieved,
                      .photoTextColor = GoalPhotoTextColor::dark,
                      .weeklyPlan = weeklyPlan};
}

// Skips the checks of Goal::make, so it can hold amounts such as a target of 0 or a credit of -20.
Goal restored(std::int64_t target, std::int64_t allocated, std::optional<WeeklyPlan> weeklyPlan = std::nullopt) {
  return Goal::restoring(fields(target, allocated, weeklyPlan));
}

TEST(GoalMake, RefusesANonPositiveTargetBeforeANegativeCredit) {
  struct Case {
    std::int64_t target;
    std::int64_t allocated;
    std::optional<GoalConstructionError> error;
  };
  // The first row breaks both rules and must report the target, which fixes the order of the two
  // checks. A target of 1 with no credit is the smallest goal accepted.
  const Case cases[] = {
      {0, -5, GoalConstructionError::targetNotPositive},
      {-100, 0, GoalConstructionError::targetNotPositive},
      {100, -1, GoalConstructionError::allocatedNegative},
      {1, 0, std::nullopt},
      {100, 250, std::nullopt},  // credited beyond the target
  };
  for (const Case& c : cases) {
    auto goal = Goal::make(fields(c.target, c.allocated));
    if (c.error) {
      // error() may be read only when there is no goal, so the assertion has to stop the test
      // first.
      ASSERT_FALSE(goal.has_value()) << c.target << " / " << c.allocated;
      EXPECT_EQ(goal.error(), *c.error) << c.target << " / " << c.allocated;
    } else {
      ASSERT_TRUE(goal.has_value()) << c.target << " / " << c.allocated;
      EXPECT_EQ(*goal, restored(c.target, c.allocated)) << "every field is kept as given";
    }
  }
}

TEST(GoalWith, ReplacesOnlyTheGivenAmounts) {
  const WeeklyPlan smallerSteps{.stepCents = Money{200}, .order = bigSteps.order, .startedAt = bigSteps.startedAt};
  struct Case {
    const char* label;
    Goal goal;
    Goal::AmountChanges changes;
    Goal expected;
  };
  // An amount left out of the changes keeps its old value, while Money{0} is a real change: the
  // credit falls from 300 to 0. A step alters only stepCents inside an existing plan, since a step
  // alone gives no order or start to build a plan from.
  const Case cases[] = {
      {"nothing to change", restored(1000, 300, bigSteps), {}, restored(1000, 300, bigSteps)},
      {"a new target", restored(1000, 300, bigSteps), {.targetCents = Money{800}}, restored(800, 300, bigSteps)},
      {"a new credit", restored(1000, 300), {.allocatedCents = Money{0}}, restored(1000, 0)},
      {"a new step keeps the plan's order and start",
       restored(1000, 300, bigSteps),
       {.stepCents = Money{200}},
       restored(1000, 300, smallerSteps)},
      {"a step without a plan adds none", restored(1000, 300), {.stepCents = Money{200}}, restored(1000, 300)},
      {"all three at once",
       restored(1000, 300, bigSteps),
       {.targetCents = Money{5}, .allocatedCents = Money{9}, .stepCents = Money{200}},
       restored(5, 9, smallerSteps)},
  };
  for (const Case& c : cases) {
    auto changed = c.goal.with(c.changes);
    ASSERT_TRUE(changed.has_value()) << c.label;
    EXPECT_EQ(*changed, c.expected) << c.label;
  }
}

TEST(GoalWith, ChecksTheNewAmountsAsANewGoal) {
  struct Case {
    Goal goal;
    Goal::AmountChanges changes;
    GoalConstructionError error;
  };
  // The check covers the amounts after the change, including those left alone. A stored target of
  // 0 still refuses a new credit of 5, and a stored credit of -20 refuses even a step that has no
  // plan to go to.
  const Case cases[] = {
      {restored(1000, 300), {.targetCents = Money{0}}, GoalConstructionError::targetNotPositive},
      {restored(1000, 300),
       {.targetCents = Money{0}, .allocatedCents = Money{-1}},
       GoalConstructionError::targetNotPositive},
      {restored(1000, 300), {.allocatedCents = Money{-1}}, GoalConstructionError::allocatedNegative},
      {restored(0, 300), {.allocatedCents = Money{5}}, GoalConstructionError::targetNotPositive},
      {restored(1000, -20), {.stepCents = Money{1}}, GoalConstructionError::allocatedNegative},
  };
  for (const Case& c : cases) {
    auto changed = c.goal.with(c.changes);
    ASSERT_FALSE(changed.has_value());
    EXPECT_EQ(changed.error(), c.error);
  }
}

TEST(GoalJson, AlwaysWritesTheTextColourAndLeavesOutWhatIsAbsent) {
  // Status, colour and the optional fields are not given, so the text shows the defaults and that
  // an absent optional has no key at all rather than a null.
  auto goal = Goal::make({.id = "g1", .name = "Bike", .targetCents = Money{1000}, .allocatedCents = Money{0}});
  ASSERT_TRUE(goal.has_value());
  auto text = json::encode(*goal);
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(*text, R"({"id":"g1","name":"Bike","targetCents":{"cents":1000},"allocatedCents":{"cents":0},)"
                   R"("status":"active","photoTextColor":"light"})");
  EXPECT_EQ(json::decode<Goal>(*text), *goal);
}

TEST(GoalJson, RoundTripsEveryField) {
  const Goal goal = restored(1000, 300, bigSteps);
  auto text = json::encode(goal);
  ASSERT_TRUE(text.has_value());
  // Dates are written as seconds since the start of 2001 in UTC. The plan starts 8771 days after
  // that, and 8771 times 86400 is 757814400.
  EXPECT_EQ(*text, R"({"id":"g1","name":"Bike","targetCents":{"cents":1000},"allocatedCents":{"cents":300},)"
                   R"("photoRef":"bike.heic","targetDate":778377600.0,"status":"achieved","photoTextColor":"dark",)"
                   R"("weeklyPlan":{"stepCents":{"cents":500},"order":"startBig","startedAt":757814400.0}})");
  EXPECT_EQ(json::decode<Goal>(*text), goal);
}

// Returns a stored goal with the first match of one piece of text exchanged, or unchanged when
// that piece is empty. A piece that does not occur makes replace() throw std::out_of_range, so a
// mistyped row cannot pass unnoticed. The base text has a target of 0 and a credit of -40, which
// Goal::make would refuse, and a key that Goal does not know.
std::string storedGoal(const std::string& replacing, const std::string& with) {
  std::string text = R"({"id":"g7","name":"Trip","targetCents":{"cents":0},"allocatedCents":{"cents":-40},)"
                     R"("status":"archived","photoTextColor":"dark","weeklyPlan":null,"extra":true})";
  if (!replacing.empty()) text.replace(text.find(replacing), replacing.size(), with);
  return text;
}

TEST(GoalJson, TakesStoredGoalsAsTheyAre) {
  auto goal = json::decode<Goal>(storedGoal("", ""));
  ASSERT_TRUE(goal.has_value()) << goal.error().message();
  EXPECT_EQ(goal->targetCents(), Money{0});
  EXPECT_EQ(goal->allocatedCents(), Money{-40});
  EXPECT_EQ(goal->status(), GoalStatus::archived);
  EXPECT_EQ(goal->photoTextColor(), GoalPhotoTextColor::dark);
  EXPECT_EQ(goal->weeklyPlan(), std::nullopt);
  EXPECT_EQ(goal->photoRef(), std::nullopt);
  EXPECT_EQ(goal->targetDate(), std::nullopt);
}

TEST(GoalJson, ReadsAMissingTextColourAsLight) {
  // One text lacks the key and the other holds null. Both must read as light even though the text
  // colour is always written.
  const std::string texts[] = {storedGoal(R"("photoTextColor":"dark",)", ""),
                               storedGoal(R"("photoTextColor":"dark")", R"("photoTextColor":null)")};
  for (const std::string& text : texts) {
    auto goal = json::decode<Goal>(text);
    ASSERT_TRUE(goal.has_value()) << text;
    EXPECT_EQ(goal->photoTextColor(), GoalPhotoTextColor::light) << text;
  }
}

TEST(GoalJson, RefusesMalformedStoredGoals) {
  struct Case {
    const char* replacing;
    const char* with;
    const char* message;
  };
  // Most rows put their fault in the weeklyPlan slot or in a value already there. The plan may be
  // absent, so a photoRef or targetDate put in its place is the only thing wrong. A null name
  // counts as a missing key. An error inside a value carries the key as a prefix, while a key
  // missing from the goal itself has none.
  const Case cases[] = {
      {R"("status":"archived",)", "", R"(Missing key "status")"},
      {R"("name":"Trip",)", R"("name":null,)", R"(Missing key "name")"},
      {R"("status":"archived")", R"("status":"paused")", R"(status: Unknown GoalStatus value: "paused")"},
      {R"("photoTextColor":"dark")", R"("photoTextColor":"grey")",
       R"(photoTextColor: Unknown GoalPhotoTextColor value: "grey")"},
      {R"("weeklyPlan":null)", R"("weeklyPlan":{"stepCents":{"cents":100},"startedAt":0})",
       R"(weeklyPlan: Missing key "order")"},
      {R"("weeklyPlan":null)", R"("photoRef":7)", "photoRef: Expected a string but found a number"},
      {R"("weeklyPlan":null)", R"("targetDate":"2025-09-01")", "targetDate: Expected a number but found a string"},
      {R"({"cents":0})", R"(0)", "targetCents: Expected an object but found a number"},
  };
  for (const Case& c : cases) {
    auto goal = json::decode<Goal>(storedGoal(c.replacing, c.with));
    ASSERT_FALSE(goal.has_value()) << c.with;
    EXPECT_EQ(goal.error().message(), c.message);
  }
}

TEST(GoalJson, StoresStatusesAndTextColoursAsTheirCaseNames) {
  // The case names are the stored text, so renaming a case would make goals already saved
  // unreadable.
  EXPECT_EQ(json::encode(GoalStatus::active), R"("active")");
  EXPECT_EQ(json::encode(GoalStatus::achieved), R"("achieved")");
  EXPECT_EQ(json::encode(GoalStatus::archived), R"("archived")");
  EXPECT_EQ(id(GoalPhotoTextColor::light), "light");
  EXPECT_EQ(id(GoalPhotoTextColor::dark), "dark");
  EXPECT_EQ(json::encode(GoalPhotoTextColor::dark), R"("dark")");
}

}  // namespace
}  // namespace sparefold
