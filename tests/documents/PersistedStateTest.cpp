/*
 * Checks how a persisted state is read from its native JSON form and written back. One path goes
 * through a stored fixture: it is read, encoded and read again, and the results must match. The
 * other builds small documents from a fixed valid decision and varies what follows it, which shows
 * two degrees of strictness: a bad decision fails the whole read, while a bad value elsewhere only
 * empties its own field, with goals and allocations emptied as a pair.
 */
#include "sparefold/documents/PersistedState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "sparefold/documents/StateDocument.h"
#include "sparefold/json/Writer.h"
#include "tests/documents/StateTestSupport.h"
#include "tests/support/CalendarTestSupport.h"

namespace sparefold {
namespace {

using testing::stateFixture;

TEST(PersistedState, ReadsARealisticNativeDocument) {
  // The counts, ids and notes below mirror native-state.json, so a change to that fixture has to
  // be carried over here.
  auto state = documents::PersistedState::fromNativeJSON(stateFixture("native-state.json"));
  // The message is evaluated only when the assertion fails, which is the one case where error()
  // may be called.
  ASSERT_TRUE(state) << state.error().message();
  EXPECT_EQ(state->decisions.size(), 19u);
  EXPECT_EQ(std::ranges::count_if(state->decisions, &Decision::isDeleted), 2);
  EXPECT_EQ(state->decisions[2].options().size(), 2u);
  EXPECT_EQ(state->decisions[3].recurringRuleId(), "6A1C9E0F-3B7D-4C2A-9E51-0D8F7A4B2C11");
  EXPECT_EQ(state->decisions[4].note(), "Café was packed — walked on");
  ASSERT_TRUE(state->reminderSchedule);
  EXPECT_EQ(state->reminderSchedule->everyNDays(), 2);
  ASSERT_EQ(state->goals.size(), 3u);
  EXPECT_EQ(state->goals[0].photoRef(), "GoalPhotos/9C4E2B7A-kyoto.jpg");
  EXPECT_TRUE(state->goals[0].weeklyPlan());
  EXPECT_EQ(state->allocations.size(), 5u);
  ASSERT_EQ(state->plans.size(), 5u);
  EXPECT_TRUE(state->plans[3].recurrence);
  // The last plan names the one before it, which carries the recurrence, as its template.
  EXPECT_EQ(state->plans[4].templateId, state->plans[3].id);
  // 816507000 seconds are 9450 days and 27000 seconds; counted from the start of 2001 in UTC that
  // is 07:30 UTC on the day named.
  EXPECT_EQ(state->trackingStartedAt, Instant{816507000});  // 2026-11-16 08:30 in Berlin
  EXPECT_EQ(state->recurringRules.size(), 2u);
  EXPECT_EQ(state->lastGeneratedKeys.size(), 3u);
}

// Written and read again, a state is the same; the keys come in the fields' order, and only the absent
// reminder schedule and tracking start are left out.
TEST(PersistedState, NativeFormRoundTripsInFieldOrder) {
  auto state = documents::PersistedState::fromNativeJSON(stateFixture("native-state.json"));
  ASSERT_TRUE(state);
  auto text = json::encode(*state);
  ASSERT_TRUE(text);
  EXPECT_EQ(documents::PersistedState::fromNativeJSON(*text), state);
  // Quotes and colon are part of each search text, so a value holding the same word is not taken
  // for the key.
  const std::string keys[] = {
      "\"decisions\":", "\"reminderSchedule\":",  "\"goals\":",          "\"allocations\":",
      "\"plans\":",     "\"trackingStartedAt\":", "\"recurringRules\":", "\"lastGeneratedKeys\":"};
  // Zero works as the start because the opening brace sits there: the first key is found at 1, and
  // each later one must lie further on.
  std::size_t previous = 0;
  for (const std::string& key : keys) {
    std::size_t at = text->find(key);
    ASSERT_NE(at, std::string::npos) << key;
    EXPECT_GT(at, previous) << key;
    previous = at;
  }
  EXPECT_EQ(json::encode(documents::PersistedState{}),
            R"({"decisions":[],"goals":[],"allocations":[],"plans":[],"recurringRules":[],"lastGeneratedKeys":{}})");
}

// A decision that reads without error; its figures agree, 500 baseline less 0 actual giving a
// difference of 500.
const char* const oneDecision =
    R"({"id":"d1","occurredAt":739692800.0,"dayKey":"2024-06-10","weekKey":{"isoYear":2024,"isoWeek":24,"firstWeekday":2},)"
    R"("monthKey":"2024-06","kind":"skipped","baselineCents":{"cents":500},"actualCents":{"cents":0},)"
    R"("diffCents":{"cents":500},"baselineSource":"userEstimate","actualSource":"userEntry","options":[]})";

// The rest is pasted straight after the closing bracket of the decisions, so it must be empty or
// begin with a comma.
std::string documentWith(const std::string& rest) {
  return std::string(R"({"decisions":[)") + oneDecision + "]" + rest + "}";
}

const char* const goal =
    R"({"id":"g1","name":"Kyoto","targetCents":{"cents":1000},"allocatedCents":{"cents":0},"status":"active"})";
const char* const plan = R"({"id":"p1","label":"Boots","plannedCents":{"cents":900},"checkInAt":1.0,"expiresAt":2.0})";

// Every field but the decisions is read forgivingly: what cannot be read is left empty, and goals and
// allocations go together.
TEST(PersistedState, FieldsThatCannotBeReadAreLeftEmpty) {
  struct Case {
    const char* name;
    std::string rest;
    std::size_t goals, allocations, plans, rules;
    bool reminder, tracking;
    std::size_t generatedKeys;
  };
  const std::string allocation = R"({"id":"a1","goalId":"g1","amountCents":{"cents":100},"mode":"virtual"})";
  // The invalid allocation lacks amountCents and the invalid goal has only an id; either one
  // empties both lists, yet the plan beside the former still counts 1. A list that is missing
  // altogether is no failure, so goals without allocations keep their 1 goal.
  const Case cases[] = {
      {"only decisions", "", 0, 0, 0, 0, false, false, 0},
      {"everything readable",
       std::string(R"(,"goals":[)") + goal + R"(],"allocations":[)" + allocation + R"(],"plans":[)" + plan +
           R"(],"reminderSchedule":{"enabled":true,"everyNDays":1,"timeOfDay":{"hour":20,"minute":0}},)"
           R"("trackingStartedAt":5.5,"recurringRules":[],"lastGeneratedKeys":{"a":"b","c":"d"})",
       1, 1, 1, 0, true, true, 2},
      {"an invalid allocation drops the goals too",
       std::string(R"(,"goals":[)") + goal +
           R"(],"allocations":[{"id":"a1","goalId":"g1","mode":"virtual"}],"plans":[)" + plan + "]",
       0, 0, 1, 0, false, false, 0},
      {"an invalid goal drops the allocations too",
       std::string(R"(,"goals":[{"id":"g1"}],"allocations":[)") + allocation + "]", 0, 0, 0, 0, false, false, 0},
      {"goals without allocations", std::string(R"(,"goals":[)") + goal + "]", 1, 0, 0, 0, false, false, 0},
      {"one bad plan empties the plans", std::string(R"(,"plans":[)") + plan + R"(,{"id":"p2"}])", 0, 0, 0, 0, false,
       false, 0},
      {"unreadable reminder, tracking start, rules and keys",
       R"(,"reminderSchedule":{"enabled":"yes"},"trackingStartedAt":"today","recurringRules":[{}],)"
       R"("lastGeneratedKeys":{"a":1})",
       0, 0, 0, 0, false, false, 0},
      {"nulls read as absent",
       R"(,"goals":null,"allocations":null,"plans":null,"reminderSchedule":null,"trackingStartedAt":null,)"
       R"("recurringRules":null,"lastGeneratedKeys":null)",
       0, 0, 0, 0, false, false, 0},
      {"a repeated key reads as its first appearance", R"(,"lastGeneratedKeys":{"a":"first","a":"second"})", 0, 0, 0, 0,
       false, false, 1},
  };
  for (const Case& c : cases) {
    auto state = documents::PersistedState::fromNativeJSON(documentWith(c.rest));
    ASSERT_TRUE(state) << c.name << ": " << state.error().message();
    EXPECT_EQ(state->decisions.size(), 1u) << c.name;
    EXPECT_EQ(state->goals.size(), c.goals) << c.name;
    EXPECT_EQ(state->allocations.size(), c.allocations) << c.name;
    EXPECT_EQ(state->plans.size(), c.plans) << c.name;
    EXPECT_EQ(state->recurringRules.size(), c.rules) << c.name;
    EXPECT_EQ(state->reminderSchedule.has_value(), c.reminder) << c.name;
    EXPECT_EQ(state->trackingStartedAt.has_value(), c.tracking) << c.name;
    EXPECT_EQ(state->lastGeneratedKeys.size(), c.generatedKeys) << c.name;
  }
  // The table only counts entries, and a size of 1 would fit either value, so the surviving value
  // is checked here.
  EXPECT_EQ(
      documents::PersistedState::fromNativeJSON(documentWith(R"(,"lastGeneratedKeys":{"a":"first","a":"second"})"))
          ->lastGeneratedKeys.at("a"),
      "first");
}

TEST(PersistedState, DecisionsAreRequiredWhole) {
  struct Case {
    const char* name;
    std::string text;
    const char* message;
  };
  // The second decision holds nothing but an id, and the error names the first key found missing,
  // under a path that counts from 0.
  const Case cases[] = {
      {"no decisions", R"({"goals":[]})", "Missing key \"decisions\""},
      {"one decision without its difference", std::string(R"({"decisions":[)") + oneDecision + R"(,{"id":"d2"}]})",
       "decisions[1]: Missing key \"occurredAt\""},
      {"not an object", "[]", "Expected an object but found an array"},
  };
  for (const Case& c : cases) {
    auto state = documents::PersistedState::fromNativeJSON(c.text);
    ASSERT_FALSE(state) << c.name;
    EXPECT_EQ(state.error().message(), c.message) << c.name;
  }
}

}  // namespace
}  // namespace sparefold
