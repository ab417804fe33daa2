/*
 * Checks the two ways a Decision comes into being. Decision::make takes a draft, rejects
 * inconsistent amounts and derives the kind, the difference and the calendar keys; decoding takes
 * those values from stored text as they stand and refuses what is malformed. Small builders supply
 * a valid starting point, and each check changes just the part it is about. The JSON checks tie
 * the two together by encoding made decisions and comparing what is read back.
 */
#include "sparefold/ledger/Decision.h"

#include <gtest/gtest.h>

#include <string>

#include "sparefold/json/Parser.h"
#include "sparefold/json/Writer.h"
#include "tests/support/CalendarTestSupport.h"

namespace sparefold {
namespace {

using testing::calendar;
using testing::utc;

// Has no label while the chosen option below has one, so a pair of them covers both an absent and
// a present label in the round trip.
DecisionOption considered(std::int64_t cents) {
  return DecisionOption{.role = DecisionOptionRole::considered, .label = std::nullopt, .amountCents = Money{cents}};
}
DecisionOption chosen(std::int64_t cents) {
  return DecisionOption{.role = DecisionOptionRole::chosen, .label = "the cheaper one", .amountCents = Money{cents}};
}

// Amounts are not checked here, so a caller can build a draft that Decision::make must refuse. The
// time and calendar are fixed: 18:30 UTC on 12 March 2025, in Berlin with weeks starting on
// Monday. Fields not named take the defaults of the draft, which is how the JSON check below gets
// its userEstimate and userEntry.
Decision::Draft draft(std::int64_t baseline, std::int64_t actual, std::vector<DecisionOption> options = {},
                      std::optional<std::string> recurringRuleId = std::nullopt) {
  return Decision::Draft{.id = "d1",
                         .occurredAt = utc(2025, 3, 12, 18, 30),
                         .calendar = calendar("Europe/Berlin", Weekday::monday),
                         .baselineCents = Money{baseline},
                         .actualCents = Money{actual},
                         .options = std::move(options),
                         .recurringRuleId = std::move(recurringRuleId)};
}

TEST(DecisionMake, ReportsTheFirstFailingCheck) {
  struct Case {
    std::int64_t baseline;
    std::int64_t actual;
    std::vector<DecisionOption> options;
    DecisionConstructionError error;
  };
  // Several entries break more than one rule, which pins the order: baseline above zero, actual
  // not negative, actual below baseline, then the options. So 0 and 0 is a bad baseline rather
  // than a missing difference, and 500 against 600 is reported before its mismatched options. In
  // the last entry the first chosen option, 100, is the one compared with the actual 200; the
  // matching one after it does not help.
  const Case cases[] = {
      {0, 0, {}, DecisionConstructionError::baselineNotPositive},
      {-5, -1, {}, DecisionConstructionError::baselineNotPositive},
      {500, -1, {}, DecisionConstructionError::actualNegative},
      {500, 500, {}, DecisionConstructionError::notADiff},
      {500, 600, {considered(1), chosen(2)}, DecisionConstructionError::notADiff},
      {600, 200, {considered(500), chosen(200)}, DecisionConstructionError::swappedOptionsInconsistent},
      {500, 300, {considered(500), chosen(200)}, DecisionConstructionError::swappedOptionsInconsistent},
      {500, 200, {chosen(100), considered(500), chosen(200)}, DecisionConstructionError::swappedOptionsInconsistent},
  };
  for (const Case& c : cases) {
    auto decision = Decision::make(draft(c.baseline, c.actual, c.options));
    ASSERT_FALSE(decision.has_value()) << c.baseline << " / " << c.actual;
    EXPECT_EQ(decision.error(), c.error) << c.baseline << " / " << c.actual;
  }
}

TEST(DecisionMake, DerivesTheKindAndTheDifference) {
  struct Case {
    const char* label;
    std::int64_t baseline;
    std::int64_t actual;
    std::vector<DecisionOption> options;
    std::optional<std::string> rule;
    // A recurring rule decides first, then a considered option together with a chosen one, then an
    // actual of zero, which makes a skip; what remains is spentLess. A lone option is not compared
    // with the amounts, so chosen(12345) passes beside an actual of 0.
    DecisionKind kind;
  };
  // The table keeps the layout written for it.
  // clang-format off
  const Case cases[] = {
      {"nothing bought", 500, 0, {}, std::nullopt, DecisionKind::skipped},
      {"bought for less", 500, 200, {}, std::nullopt, DecisionKind::spentLess},
      {"a swap", 500, 200, {considered(500), chosen(200)}, std::nullopt, DecisionKind::swapped},
      {"only the first considered option is compared", 500, 200, {considered(500), considered(900), chosen(200)},
       std::nullopt, DecisionKind::swapped},
      {"a lone chosen option is no swap", 500, 0, {chosen(12345)}, std::nullopt, DecisionKind::skipped},
      {"a lone considered option is no swap", 500, 100, {considered(7)}, std::nullopt, DecisionKind::spentLess},
      {"a recurring skip", 500, 0, {}, "rule-1", DecisionKind::reducedRecurring},
      {"a recurring rule wins over a swap", 500, 200, {considered(500), chosen(200)}, "rule-1",
       DecisionKind::reducedRecurring},
  };
  // clang-format on
  for (const Case& c : cases) {
    auto decision = Decision::make(draft(c.baseline, c.actual, c.options, c.rule));
    ASSERT_TRUE(decision.has_value()) << c.label;
    EXPECT_EQ(decision->kind(), c.kind) << c.label;
    // The difference is what was saved, and positive: 500 against 200 gives 300.
    EXPECT_EQ(decision->diffCents(), Money{c.baseline - c.actual}) << c.label;
    // The free function must agree with what make stored when given the same inputs, so the
    // precedence cannot drift between the two.
    EXPECT_EQ(decision->kind(), deriveDecisionKind(Money{c.actual}, c.options, c.rule)) << c.label;
  }
}

TEST(DecisionMake, TakesItsKeysInTheUsersTimeZone) {
  // 23:30 UTC on Sunday 31 December is already Monday 1 January in Berlin.
  Decision::Draft newYear = draft(500, 0);
  newYear.occurredAt = utc(2023, 12, 31, 23, 30);
  auto inBerlin = Decision::make(newYear);
  ASSERT_TRUE(inBerlin.has_value());
  EXPECT_EQ(inBerlin->dayKey().value(), "2024-01-01");
  EXPECT_EQ(inBerlin->monthKey().value(), "2024-01");
  // 1 January 2024 is a Monday, so it opens ISO week 1. The first weekday is stored as a number, 2
  // for Monday and 1 for Sunday.
  EXPECT_EQ(inBerlin->weekKey(), (WeekKey{.isoYear = 2024, .isoWeek = 1, .firstWeekday = 2}));

  // The moment stays the same and only the calendar changes. In New York, five hours behind UTC,
  // it is 18:30 on Sunday 31 December, so the day and month keys fall in the old year.
  newYear.calendar = calendar("America/New_York", Weekday::sunday);
  auto inNewYork = Decision::make(newYear);
  ASSERT_TRUE(inNewYork.has_value());
  EXPECT_EQ(inNewYork->dayKey().value(), "2023-12-31");
  EXPECT_EQ(inNewYork->monthKey().value(), "2023-12");
  // Sunday 31 December starts the week that holds 1 January: next year's week 1.
  EXPECT_EQ(inNewYork->weekKey(), (WeekKey{.isoYear = 2024, .isoWeek = 1, .firstWeekday = 1}));
}

TEST(DecisionJson, WritesTwelveKeysWhenNothingOptionalIsSetAndReadsThemBack) {
  auto decision = Decision::make(draft(500, 200));
  ASSERT_TRUE(decision.has_value());
  auto text = json::encode(*decision);
  ASSERT_TRUE(text.has_value());
  // An empty list of options is still written, while unset optional fields leave out their keys.
  // The time is written as a double, hence the ".0".
  EXPECT_EQ(*text,
            R"({"id":"d1","occurredAt":763497000.0,"dayKey":"2025-03-12",)"
            R"("weekKey":{"isoYear":2025,"isoWeek":11,"firstWeekday":2},"monthKey":"2025-03","kind":"spentLess",)"
            R"("baselineCents":{"cents":500},"actualCents":{"cents":200},"diffCents":{"cents":300},)"
            R"("baselineSource":"userEstimate","actualSource":"userEntry","options":[]})");
  EXPECT_EQ(json::decode<Decision>(*text), *decision);
}

TEST(DecisionJson, RoundTripsEveryField) {
  // The options match the amounts, 900 and 250; otherwise make would refuse the draft as an
  // inconsistent swap.
  Decision::Draft full = draft(900, 250, {considered(900), chosen(250)});
  full.label = "Headphones \"Pro\"";
  full.categoryKey = "electronics";
  full.baselineSource = BaselineSource::observedPrice;
  full.actualSource = ActualSource::linkedTransaction;
  full.confidence = Confidence::likely;
  full.note = "line one\nline two";
  // A quarter of a second is exact in binary, so the comparison shows whether the fraction
  // survives being written and read.
  full.deletedAt = utc(2025, 3, 13) + 0.25;
  auto decision = Decision::make(full);
  ASSERT_TRUE(decision.has_value());
  auto text = json::encode(*decision);
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(json::decode<Decision>(*text), *decision) << *text;
}

// Returns one stored record with the first occurrence of a piece of its text exchanged, or
// unchanged if that piece is empty. The record carries a difference of 499 where 500 and 0 would
// give 500, a null confidence and an unknown key, so the unchanged text already tests tolerance.
std::string storedDecision(const std::string& replacing, const std::string& with) {
  std::string text =
      R"({"id":"d9","occurredAt":763497000,"dayKey":"2025-03-12",)"
      R"("weekKey":{"isoYear":2025,"isoWeek":11,"firstWeekday":2},"monthKey":"2025-03","kind":"skipped",)"
      R"("baselineCents":{"cents":500},"actualCents":{"cents":0},"diffCents":{"cents":499},)"
      R"("baselineSource":"userEstimate","actualSource":"userEntry","options":[],"confidence":null,"extra":1})";
  // The piece must occur in the text exactly as written: if it is not found, find returns npos and
  // replace throws std::out_of_range.
  if (!replacing.empty()) text.replace(text.find(replacing), replacing.size(), with);
  return text;
}

TEST(DecisionJson, CarriesStoredDecisionsAsTheyAre) {
  auto decision = json::decode<Decision>(storedDecision("", ""));
  ASSERT_TRUE(decision.has_value()) << decision.error().message();
  // Decoding does not derive the difference again, unlike make.
  EXPECT_EQ(decision->diffCents(), Money{499}) << "a stored difference that disagrees is kept";
  EXPECT_EQ(decision->kind(), DecisionKind::skipped);
  EXPECT_EQ(decision->confidence(), std::nullopt);
  EXPECT_EQ(decision->occurredAt(), Instant{763497000});
}

TEST(DecisionJson, RefusesMalformedStoredDecisions) {
  struct Case {
    const char* replacing;
    const char* with;
    const char* message;
  };
  // Each entry damages one place, and the message must name it by its full path, down to the
  // element and key, as in options[0].role. The first entry removes the comma along with the key,
  // so the text stays valid JSON and the failure is the missing key.
  const Case cases[] = {
      {R"("options":[],)", "", R"(Missing key "options")"},
      {R"("kind":"skipped")", R"("kind":"skippd")", R"(kind: Unknown DecisionKind value: "skippd")"},
      {R"("dayKey":"2025-03-12")", R"("dayKey":"2025-02-30")", R"(dayKey: Invalid DayKey value: "2025-02-30")"},
      {R"("monthKey":"2025-03")", R"("monthKey":"2025-3")", R"(monthKey: Invalid MonthKey value: "2025-3")"},
      {R"("options":[])", R"("options":[{"role":"chosen"}])", R"(options[0]: Missing key "amountCents")"},
      {R"("options":[])", R"("options":[{"role":"picked","amountCents":{"cents":1}}])",
       R"(options[0].role: Unknown DecisionOptionRole value: "picked")"},
      {R"({"cents":500})", R"({"cents":"500"})", "baselineCents.cents: Expected an integer but found a string"},
      {R"("confidence":null)", R"("confidence":"sure")", R"(confidence: Unknown Confidence value: "sure")"},
      {R"("id":"d9")", R"("id":9)", "id: Expected a string but found a number"},
  };
  for (const Case& c : cases) {
    auto decision = json::decode<Decision>(storedDecision(c.replacing, c.with));
    ASSERT_FALSE(decision.has_value()) << c.with;
    EXPECT_EQ(decision.error().message(), c.message);
  }
  // Exchanges a piece for itself, which shows that the unchanged record decodes and that the
  // failures above come from their replacements.
  EXPECT_TRUE(json::decode<Decision>(storedDecision(R"("options":[])", R"("options":[])")).has_value());
}

}  // namespace
}  // namespace sparefold
