/*
 * Covers the two ways a RecurringRule comes into being and how strict each one is.
 * RecurringRule::make checks a draft in a fixed order, reports the first failure and computes the
 * difference itself. Decoding JSON refuses text of the wrong shape but keeps stored values that
 * make would reject, so code that receives a decoded rule cannot rely on make's guarantees. The
 * tests build their input with draft() for the first way and storedRule() for the second.
 */
#include "sparefold/recurrence/RecurringRule.h"

#include <gtest/gtest.h>

#include <string>

#include "sparefold/json/Parser.h"
#include "sparefold/json/Writer.h"
#include "tests/support/CalendarTestSupport.h"

namespace sparefold {
namespace {

using testing::day;

// Label, category, status and last key are left at their defaults. The JSON test below shows that
// the default status is active.
RecurringRule::Draft draft(std::int64_t previous, std::int64_t next, std::int64_t maxPeriods) {
  return RecurringRule::Draft{.id = "r1",
                              .previousCents = Money{previous},
                              .newCents = Money{next},
                              .periodUnit = RecurringPeriodUnit::monthly,
                              .startsOn = day("2025-01-31"),
                              .maxPeriods = maxPeriods};
}

TEST(RecurringRuleMake, ReportsTheFirstFailingCheck) {
  struct Case {
    std::int64_t previous;
    std::int64_t next;
    std::int64_t maxPeriods;
    // The checks run in the order previous cost, new cost, difference, period count, and the rows
    // break several at once to pin that order. For 0, -1 and 0 the previous cost is reported
    // although the other values are wrong too; 500, 500 and 0 reports the zero difference before
    // the period count.
    RecurringRuleConstructionError error;
  };
  const Case cases[] = {
      {0, -1, 0, RecurringRuleConstructionError::previousNotPositive},
      {-500, -900, 1, RecurringRuleConstructionError::previousNotPositive},
      {500, -1, 0, RecurringRuleConstructionError::newNegative},
      {500, 500, 0, RecurringRuleConstructionError::notADiff},
      {500, 501, 12, RecurringRuleConstructionError::notADiff},
      {500, 499, 0, RecurringRuleConstructionError::maxPeriodsNotPositive},
      {500, 0, -3, RecurringRuleConstructionError::maxPeriodsNotPositive},
  };
  for (const Case& c : cases) {
    auto rule = RecurringRule::make(draft(c.previous, c.next, c.maxPeriods));
    // The error may be read only once the rule is known to have failed.
    ASSERT_FALSE(rule.has_value()) << c.previous << " / " << c.next << " / " << c.maxPeriods;
    EXPECT_EQ(rule.error(), c.error) << c.previous << " / " << c.next << " / " << c.maxPeriods;
  }
}

TEST(RecurringRuleMake, ComputesTheDifferenceAndStoresEverythingElseAsPassed) {
  struct Case {
    std::int64_t previous;
    std::int64_t next;
    std::int64_t diff;
  };
  // A new cost of 0 keeps the whole previous cost every period.
  const Case cases[] = {{1299, 799, 500}, {1299, 0, 1299}, {1, 0, 1}};
  for (const Case& c : cases) {
    auto rule = RecurringRule::make(draft(c.previous, c.next, 1));
    ASSERT_TRUE(rule.has_value()) << c.previous << " / " << c.next;
    EXPECT_EQ(rule->diffCents(), Money{c.diff});
  }

  // Fields that draft() leaves out or sets otherwise are filled with distinct values, so one that
  // make dropped or replaced by its default would show.
  RecurringRule::Draft full = draft(1299, 799, 24);
  full.label = "Streaming";
  full.categoryKey = "subscriptions";
  full.periodUnit = RecurringPeriodUnit::annual;
  full.status = RecurringRuleStatus::ended;
  // Together with the ended status this records one of 24 yearly periods. Such a combination is
  // accepted: make does not compare status and last key with the period count.
  full.lastMaterialisedKey = day("2026-01-31");
  auto rule = RecurringRule::make(full);
  ASSERT_TRUE(rule.has_value());
  EXPECT_EQ(rule->id(), "r1");
  EXPECT_EQ(rule->label(), "Streaming");
  EXPECT_EQ(rule->categoryKey(), "subscriptions");
  EXPECT_EQ(rule->previousCents(), Money{1299});
  EXPECT_EQ(rule->newCents(), Money{799});
  EXPECT_EQ(rule->periodUnit(), RecurringPeriodUnit::annual);
  EXPECT_EQ(rule->startsOn(), day("2025-01-31"));
  EXPECT_EQ(rule->maxPeriods(), 24);
  EXPECT_EQ(rule->status(), RecurringRuleStatus::ended);
  EXPECT_EQ(rule->lastMaterialisedKey(), day("2026-01-31"));
}

TEST(RecurringRuleJson, WritesItsKeysInOrderAndReadsThemBack) {
  RecurringRule::Draft full = draft(1299, 799, 12);
  full.label = "Gym";
  full.categoryKey = "health";
  full.lastMaterialisedKey = day("2025-02-28");
  auto rule = RecurringRule::make(full);
  ASSERT_TRUE(rule.has_value());
  auto text = json::encode(*rule);
  ASSERT_TRUE(text.has_value());
  // The exact text fixes key names and order as well as values, so renaming or moving a field in
  // the writer fails here.
  EXPECT_EQ(*text, R"({"id":"r1","label":"Gym","categoryKey":"health","previousCents":{"cents":1299},)"
                   R"("newCents":{"cents":799},"diffCents":{"cents":500},"periodUnit":"monthly",)"
                   R"("startsOn":"2025-01-31","maxPeriods":12,"status":"active","lastMaterialisedKey":"2025-02-28"})");
  EXPECT_EQ(json::decode<RecurringRule>(*text), *rule);

  auto bare = RecurringRule::make(draft(1299, 799, 12));
  ASSERT_TRUE(bare.has_value());
  auto bareText = json::encode(*bare);
  ASSERT_TRUE(bareText.has_value());
  // Unset optional fields are left out and not written as null. Reading the text back must then
  // give a rule equal to the one written.
  EXPECT_EQ(bareText->find("label"), std::string::npos) << *bareText;
  EXPECT_EQ(bareText->find("categoryKey"), std::string::npos) << *bareText;
  EXPECT_EQ(bareText->find("lastMaterialisedKey"), std::string::npos) << *bareText;
  EXPECT_EQ(json::decode<RecurringRule>(*bareText), *bare);
}

// Returns the stored text with the first match of the first argument swapped for the second; an
// empty first argument leaves it unchanged. The text to replace must occur exactly as written,
// otherwise replace() throws std::out_of_range.
std::string storedRule(const std::string& replacing, const std::string& with) {
  std::string text = R"({"id":"r7","label":null,"previousCents":{"cents":500},"newCents":{"cents":700},)"
                     R"("diffCents":{"cents":42},"periodUnit":"weekly","startsOn":"2025-03-01","maxPeriods":-2,)"
                     R"("status":"ended","extra":true})";
  if (!replacing.empty()) text.replace(text.find(replacing), replacing.size(), with);
  return text;
}

// A new cost of 700 over 500 and a count of -2 would both be refused by make. The null label reads
// as unset, and the unknown key "extra" does not stop decoding.
TEST(RecurringRuleJson, CarriesStoredRulesUnchecked) {
  auto rule = json::decode<RecurringRule>(storedRule("", ""));
  ASSERT_TRUE(rule.has_value()) << rule.error().message();
  EXPECT_EQ(rule->newCents(), Money{700}) << "a new cost above the previous one is kept";
  EXPECT_EQ(rule->diffCents(), Money{42}) << "a stored difference that disagrees is kept";
  EXPECT_EQ(rule->maxPeriods(), -2);
  EXPECT_EQ(rule->periodUnit(), RecurringPeriodUnit::weekly);
  EXPECT_EQ(rule->status(), RecurringRuleStatus::ended);
  EXPECT_EQ(rule->label(), std::nullopt);
  EXPECT_EQ(rule->lastMaterialisedKey(), std::nullopt);
}

TEST(RecurringRuleJson, RefusesMalformedStoredRules) {
  struct Case {
    const char* replacing;
    const char* with;
    // An absent required key is reported by its name, while a bad value is reported with its field
    // name in front. An absent last key is allowed, yet a present one must be valid: "2025-3-8"
    // lacks the padding zeros, and 2025-02-29 does not exist because 2025 is no leap year.
    const char* message;
  };
  const Case cases[] = {
      {R"("diffCents":{"cents":42},)", "", R"(Missing key "diffCents")"},
      {R"("maxPeriods":-2,)", "", R"(Missing key "maxPeriods")"},
      {R"("periodUnit":"weekly")", R"("periodUnit":"fortnightly")",
       R"(periodUnit: Unknown RecurringPeriodUnit value: "fortnightly")"},
      {R"("status":"ended")", R"("status":"paused")", R"(status: Unknown RecurringRuleStatus value: "paused")"},
      {R"("startsOn":"2025-03-01")", R"("startsOn":"2025-02-29")", R"(startsOn: Invalid DayKey value: "2025-02-29")"},
      {R"("status":"ended")", R"("status":"ended","lastMaterialisedKey":"2025-3-8")",
       R"(lastMaterialisedKey: Invalid DayKey value: "2025-3-8")"},
      {R"("maxPeriods":-2)", R"("maxPeriods":2.5)", "maxPeriods: Number 2.5 is not a signed 64-bit integer"},
  };
  for (const Case& c : cases) {
    auto rule = json::decode<RecurringRule>(storedRule(c.replacing, c.with));
    ASSERT_FALSE(rule.has_value()) << c.with;
    EXPECT_EQ(rule.error().message(), c.message);
  }
}

}  // namespace
}  // namespace sparefold
