/*
 * Checks how milestones are derived from the money kept and the number of Diffs logged. Fixed
 * thresholds scale with the currency, the evaluator compares totals before and after one change,
 * and the timeline replays a whole ledger to find when each threshold was reached and which comes
 * next. The helpers place Diffs and expected entries on the same minute scale, counted from
 * firstDiffAt, so a test can name the Diff that caused an entry by its minute. The last tests fix
 * the stored JSON of the results.
 */
#include "sparefold/goals/Milestone.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "sparefold/goals/MilestoneEvaluator.h"
#include "sparefold/goals/MilestoneKind.h"
#include "sparefold/goals/MilestoneTimeline.h"
#include "sparefold/json/Parser.h"
#include "sparefold/json/Writer.h"
#include "tests/support/CalendarTestSupport.h"
#include "tests/support/Draws.h"

namespace sparefold {

// GoogleTest finds PrintTo through the namespace of the argument's type, so these overloads stand
// in sparefold itself and not in the unnamed namespace below. They print a failed comparison as
// JSON instead of raw bytes.
inline void PrintTo(const Milestone& milestone, std::ostream* out) {
  *out << json::encode(milestone).value_or("(unwritable milestone)");
}
// Entry is nested in MilestoneTimeline, so the lookup still leads to the namespace around that
// class.
inline void PrintTo(const MilestoneTimeline::Entry& entry, std::ostream* out) {
  *out << json::encode(entry).value_or("(unwritable entry)");
}
inline void PrintTo(const MilestoneTimeline::Progress& progress, std::ostream* out) {
  *out << json::encode(progress).value_or("(unwritable progress)");
}

namespace {

using testing::calendar;
using testing::utc;
using enum MilestoneKind;

constexpr std::int64_t largest = std::numeric_limits<std::int64_t>::max();

MilestoneAchievement kept(std::int64_t cents) { return MilestoneAchievement::kept(Money{cents}); }
MilestoneAchievement decisions(std::int64_t count) { return MilestoneAchievement::decisions(count); }

// The zero point for minutes in diff() and entry(). The literal times in the JSON tests derive
// from it too, so moving it changes them.
const Instant firstDiffAt = utc(2025, 1, 6, 9);

// A stored Diff that kept `cents` (any amount, as a ledger may hold it), logged `minutes` after the
// first Diff.
Decision diff(const std::string& id, std::int64_t minutes, std::int64_t cents, bool deleted = false) {
  const Instant at = firstDiffAt + 60.0 * static_cast<double>(minutes);
  // This Decision serves only to derive the day, week and month keys from the instant and the
  // calendar. Its amounts are placeholders.
  auto keysOf = Decision::make(
      {.id = id, .occurredAt = at, .calendar = calendar("UTC"), .baselineCents = Money{1}, .actualCents = Money::zero});
  // Restoring takes the amounts as given, which allows a negative `cents`. With an actual cost of
  // zero the baseline equals the difference, so the stored amounts agree with each other.
  return Decision::restoring({.id = id,
                              .occurredAt = at,
                              .dayKey = keysOf->dayKey(),
                              .weekKey = keysOf->weekKey(),
                              .monthKey = keysOf->monthKey(),
                              .kind = DecisionKind::skipped,
                              .baselineCents = Money{cents},
                              .actualCents = Money::zero,
                              .diffCents = Money{cents},
                              .deletedAt = deleted ? std::optional(at) : std::nullopt});
}

// Ids d0 to d9 at minutes 0 to 9, so the order by id and the order by time are the same.
std::vector<Decision> tenDiffsOf(std::int64_t cents) {
  std::vector<Decision> ledger;
  ledger.reserve(10);
  for (int i = 0; i < 10; ++i) ledger.push_back(diff("d" + std::to_string(i), i, cents));
  return ledger;
}

// Takes the same minutes as diff(), so entry(kind, achievement, 9) expects the milestone at the
// instant of the Diff logged at minute 9.
MilestoneTimeline::Entry entry(MilestoneKind kind, MilestoneAchievement achievement, std::int64_t minutes) {
  return {.milestone = {.kind = kind, .achievement = achievement},
          .occurredAt = firstDiffAt + 60.0 * static_cast<double>(minutes)};
}

TEST(MilestoneKind, StoresItsCaseNamesInOrder) {
  const std::array<const char*, 7> names{
      "kept100", "kept500", "kept1000", "tenDecisions", "twentyFiveDecisions", "fiftyDecisions", "oneHundredDecisions"};
  // The sizes are compared first because the loop indexes both lists with one counter.
  ASSERT_EQ(allCases<MilestoneKind>.size(), names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    // The same text must serve as case name and as stored JSON, and must read back to the same
    // case. The position matters as well, since allCases lists money before counts and small
    // before large.
    EXPECT_EQ(caseName(allCases<MilestoneKind>[i]), names[i]);
    EXPECT_EQ(json::encode(allCases<MilestoneKind>[i]), "\"" + std::string(names[i]) + "\"");
    EXPECT_EQ(json::decode<MilestoneKind>("\"" + std::string(names[i]) + "\""), allCases<MilestoneKind>[i]);
  }
  EXPECT_EQ(json::decode<MilestoneKind>(R"("kept200")").error().description,
            R"(Unknown MilestoneKind value: "kept200")");
}

TEST(MilestoneKind, ThresholdsInWholeUnitsOfTheCurrency) {
  struct Case {
    MilestoneKind kind;
    std::int64_t digits;
    std::optional<std::string_view> code;
    MilestoneAchievement threshold;
  };
  // A money threshold is the number in the kind's name, times ten to the power of the digits,
  // times a factor for currencies with small units. USD gives 100 x 100 = 10 000, JPY 100 x 1 x
  // 100 = 10 000, and IDR 100 x 100 x 10 000 = 100 000 000. Codes match in lower case too,
  // negative digits count as none, and 19 digits overflow and stop at the largest amount. Count
  // thresholds ignore the currency.
  const Case cases[] = {
      {kept100, 2, "USD", kept(10'000)},
      {kept500, 2, std::nullopt, kept(50'000)},
      {kept1000, 2, "EUR", kept(100'000)},
      // No minor unit, and a unit worth about a hundredth of a dollar.
      {kept100, 0, "JPY", kept(10'000)},
      {kept1000, 0, "jpy", kept(100'000)},
      {kept100, 3, "KWD", kept(100'000)},
      {kept500, 3, "BHD", kept(500'000)},
      // A minor unit kept in storage and a unit worth about a ten-thousandth of a dollar.
      {kept100, 2, "IDR", kept(100'000'000)},
      {kept1000, 0, "VND", kept(10'000'000)},
      {kept100, 0, std::nullopt, kept(100)},
      {kept100, -2, "XYZ", kept(100)},
      {kept1000, 19, std::nullopt, kept(largest)},
      {tenDecisions, 2, "IDR", decisions(10)},
      {twentyFiveDecisions, 0, std::nullopt, decisions(25)},
      {fiftyDecisions, 3, "KWD", decisions(50)},
      {oneHundredDecisions, 2, "USD", decisions(100)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fixedThresholdAchievement(c.kind, c.digits, c.code), c.threshold)
        << caseName(c.kind) << " " << c.digits << " " << c.code.value_or("(no code)");
    // The achievement is deliberately unrelated to the kind: the threshold must come from the kind
    // alone and not from what the milestone recorded.
    const Milestone reached{.kind = c.kind, .achievement = decisions(0)};
    EXPECT_EQ(reached.fixedThresholdAchievement(c.digits, c.code), c.threshold) << caseName(c.kind);
  }
}

TEST(MilestoneTimeline, ScalesTheMoneyThresholds) {
  struct Case {
    std::int64_t digits;
    std::optional<std::string_view> code;
    std::array<std::int64_t, 3> thresholds;
  };
  // The three amounts belong to kept100, kept500 and kept1000 in that order. KRW has no minor unit
  // and a factor of 1000, so its first threshold is 100 x 1 x 1000 = 100 000.
  const Case cases[] = {
      {2, std::nullopt, {10'000, 50'000, 100'000}},
      {2, "USD", {10'000, 50'000, 100'000}},
      {0, "JPY", {10'000, 50'000, 100'000}},
      {3, "KWD", {100'000, 500'000, 1'000'000}},
      {2, "IDR", {100'000'000, 500'000'000, 1'000'000'000}},
      {0, "KRW", {100'000, 500'000, 1'000'000}},
  };
  for (const Case& c : cases) {
    // The outer parentheses keep the commas of the array from being read as separate macro
    // arguments.
    EXPECT_EQ(MilestoneTimeline::scaledMoneyThresholds(c.digits, c.code),
              (std::array<Money, 3>{Money{c.thresholds[0]}, Money{c.thresholds[1]}, Money{c.thresholds[2]}}))
        << c.digits << " " << c.code.value_or("(no code)");
  }
}

TEST(MilestoneEvaluator, ReportsEachThresholdAChangeReachesMoneyFirst) {
  struct Case {
    const char* label;
    MilestoneEvaluator::Change change;
    std::vector<Milestone> reached;
  };
  // Each change holds the money before and after, then the count before and after. A threshold is
  // reached when the old total is below it and the new total is at or above it. The milestone
  // records the new total and not the threshold: going from 9 000 to 60 000 reports 60 000 for
  // both kept100 and kept500.
  const Case cases[] = {
      {"a jump across two money thresholds and one count",
       {Money{9'000}, Money{60'000}, 9, 10},
       {{kept100, kept(60'000)}, {kept500, kept(60'000)}, {tenDecisions, decisions(10)}}},
      {"a total already at a threshold does not reach it again", {Money{10'000}, Money{20'000}, 3, 4}, {}},
      {"exactly onto the thresholds",
       {Money{99'999}, Money{100'000}, 49, 50},
       {{kept1000, kept(100'000)}, {fiftyDecisions, decisions(50)}}},
      {"everything at once",
       {Money::zero, Money{250'000}, 0, 120},
       {{kept100, kept(250'000)},
        {kept500, kept(250'000)},
        {kept1000, kept(250'000)},
        {tenDecisions, decisions(120)},
        {twentyFiveDecisions, decisions(120)},
        {fiftyDecisions, decisions(120)},
        {oneHundredDecisions, decisions(120)}}},
      {"falling totals reach nothing", {Money{60'000}, Money{9'000}, 30, 9}, {}},
      {"no change", {Money{50'000}, Money{50'000}, 25, 25}, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MilestoneEvaluator::newlyReached(c.change), c.reached) << c.label;
  }
}

TEST(MilestoneEvaluator, NamesTheNextMilestone) {
  struct MoneyCase {
    std::int64_t total;
    std::optional<MilestoneKind> next;
  };
  // A total equal to a threshold has passed it: 9 999 still names kept100, while 10 000 names
  // kept500. Negative totals start from the first milestone, and from the last threshold on there
  // is no next one.
  const MoneyCase moneyCases[] = {
      {0, kept100},       {-500, kept100},         {9'999, kept100},        {10'000, kept500},
      {99'999, kept1000}, {100'000, std::nullopt}, {largest, std::nullopt},
  };
  for (const MoneyCase& c : moneyCases) {
    EXPECT_EQ(MilestoneEvaluator::nextMoneyMilestone(Money{c.total}), c.next) << c.total;
  }
  struct CountCase {
    std::int64_t count;
    std::optional<MilestoneKind> next;
  };
  // The counts follow the same rule, with 10 already on the way to twenty-five.
  const CountCase countCases[] = {
      {0, tenDecisions},    {9, tenDecisions},         {10, twentyFiveDecisions},
      {49, fiftyDecisions}, {99, oneHundredDecisions}, {100, std::nullopt},
  };
  for (const CountCase& c : countCases) {
    EXPECT_EQ(MilestoneEvaluator::nextDecisionCountMilestone(c.count), c.next) << c.count;
  }
}

TEST(MilestoneTimeline, ReachesKept100AndTenDecisionsAtTheTenthDiff) {
  // Nine Diffs make 9 000, and the tenth brings 10 000 and the count of ten together. Both entries
  // share minute 9, with the money entry first.
  const auto result = MilestoneTimeline::evaluate(tenDiffsOf(1'000), 2, std::nullopt);
  EXPECT_EQ(result.reached, (std::vector{entry(kept100, kept(10'000), 9), entry(tenDecisions, decisions(10), 9)}));
  EXPECT_EQ(result.nextMoney,
            (MilestoneTimeline::Progress{.kind = kept500, .threshold = kept(50'000), .current = kept(10'000)}));
  EXPECT_EQ(result.nextCount, (MilestoneTimeline::Progress{
                                  .kind = twentyFiveDecisions, .threshold = decisions(25), .current = decisions(10)}));
}

TEST(MilestoneTimeline, AnEmptyLedgerIsOnItsWayToTheFirstMilestones) {
  // With no Diffs the replay still names a next milestone of each sort, with zero as the current
  // total, so a caller has something to show from the start.
  const auto result = MilestoneTimeline::evaluate({}, 2, "USD");
  EXPECT_TRUE(result.reached.empty());
  EXPECT_EQ(result.nextMoney,
            (MilestoneTimeline::Progress{.kind = kept100, .threshold = kept(10'000), .current = kept(0)}));
  EXPECT_EQ(result.nextCount,
            (MilestoneTimeline::Progress{.kind = tenDecisions, .threshold = decisions(10), .current = decisions(0)}));
}

TEST(MilestoneTimeline, ReplaysTheSurvivingDiffsInTimeOrder) {
  struct Case {
    const char* label;
    std::vector<Decision> decisions;
    std::vector<MilestoneTimeline::Entry> reached;
    std::optional<MilestoneTimeline::Progress> nextMoney;
  };
  std::vector<Decision> withDeleted = tenDiffsOf(1'000);
  // Had it counted, its 90 000 would have reached kept100 and kept500 at minute 3.
  withDeleted.insert(withDeleted.begin() + 3, diff("gone", 3, 90'000, true));
  std::vector<Decision> reversed = tenDiffsOf(1'000);
  std::ranges::reverse(reversed);
  // Each row gives a ledger, the entries expected in replay order, and the next money milestone
  // judged by the final total. The entries carry the running total at their own instant. In the
  // clamping row the second Diff must leave the total at the largest value: a wrapped sum would be
  // negative and bring back a next milestone.
  const Case cases[] = {
      {"a deleted Diff takes no part",
       withDeleted,
       {entry(kept100, kept(10'000), 9), entry(tenDecisions, decisions(10), 9)},
       MilestoneTimeline::Progress{.kind = kept500, .threshold = kept(50'000), .current = kept(10'000)}},
      {"the list order does not matter",
       reversed,
       {entry(kept100, kept(10'000), 9), entry(tenDecisions, decisions(10), 9)},
       MilestoneTimeline::Progress{.kind = kept500, .threshold = kept(50'000), .current = kept(10'000)}},
      // Equal instants replay by ascending id: "a" (1 000) brings 8 000 to 9 000, then "b" (5 000)
      // reaches kept100 with 14 000, whichever comes first in the list.
      {"equal instants replay by id",
       {diff("z", 0, 8'000), diff("b", 5, 5'000), diff("a", 5, 1'000)},
       {entry(kept100, kept(14'000), 5)},
       MilestoneTimeline::Progress{.kind = kept500, .threshold = kept(50'000), .current = kept(14'000)}},
      {"equal instants replay by id, listed the other way",
       {diff("a", 5, 1'000), diff("b", 5, 5'000), diff("z", 0, 8'000)},
       {entry(kept100, kept(14'000), 5)},
       MilestoneTimeline::Progress{.kind = kept500, .threshold = kept(50'000), .current = kept(14'000)}},
      {"equal instants already listed by id",
       {diff("z", 0, 8'000), diff("a", 5, 1'000), diff("b", 5, 5'000)},
       {entry(kept100, kept(14'000), 5)},
       MilestoneTimeline::Progress{.kind = kept500, .threshold = kept(50'000), .current = kept(14'000)}},
      {"one Diff crosses every money threshold",
       {diff("small", 0, 500), diff("big", 1, 120'000)},
       {entry(kept100, kept(120'500), 1), entry(kept500, kept(120'500), 1), entry(kept1000, kept(120'500), 1)},
       std::nullopt},
      // Only a stored ledger holds a Diff that kept less than nothing; the total then falls below a
      // threshold and reaches it again.
      {"a threshold reached again after a negative Diff",
       {diff("1", 0, 10'000), diff("2", 1, -4'000), diff("3", 2, 5'000)},
       {entry(kept100, kept(10'000), 0), entry(kept100, kept(11'000), 2)},
       MilestoneTimeline::Progress{.kind = kept500, .threshold = kept(50'000), .current = kept(11'000)}},
      {"a total beyond the 64-bit range clamps",
       {diff("1", 0, largest), diff("2", 1, largest)},
       {entry(kept100, kept(largest), 0), entry(kept500, kept(largest), 0), entry(kept1000, kept(largest), 0)},
       std::nullopt},
  };
  for (const Case& c : cases) {
    const auto result = MilestoneTimeline::evaluate(c.decisions, 2, std::nullopt);
    EXPECT_EQ(result.reached, c.reached) << c.label;
    EXPECT_EQ(result.nextMoney, c.nextMoney) << c.label;
  }
}

// Ledgers longer than the batches the replay reads them in, listed in replay order, in reverse, in no
// order, and in replay order but for one Diff far down the list: the same milestones every time.
TEST(MilestoneTimeline, TheListOrderNeverChangesTheResult) {
  testing::Draws draws(43);
  std::vector<Decision> inReplayOrder;
  inReplayOrder.reserve(1000);
  // Starting at 1000 gives each id four digits, so comparing the ids as text orders them as their
  // numbers do.
  for (int i = 0; i < 1000; ++i) {
    // Two Diffs to a minute, the smaller id first, as the replay orders them; a few deleted.
    inReplayOrder.push_back(diff("d" + std::to_string(1000 + i), i / 2, draws.between(1, 400), draws.percent(5)));
  }
  // The ledger already in replay order sets the result that the other arrangements must match.
  const auto expected = MilestoneTimeline::evaluate(inReplayOrder, 2, std::nullopt);
  // Without this check a ledger too small to reach the later milestones would let the comparisons
  // below pass while showing little.
  ASSERT_EQ(expected.reached.size(), allCases<MilestoneKind>.size()) << "every milestone, some deep in the list";

  std::vector<Decision> reversed(inReplayOrder.rbegin(), inReplayOrder.rend());
  std::vector<Decision> shuffled = inReplayOrder;
  // Walks from the back and swaps each place with one drawn from the places up to and including
  // it, so the shuffled list keeps the same Diffs.
  for (std::size_t i = shuffled.size() - 1; i > 0; --i) std::swap(shuffled[i], shuffled[draws.below(i + 1)]);
  std::vector<Decision> oneLate = inReplayOrder;
  // The Diff that reaches kept1000, moved to the start of the fourth batch of 256, behind Diffs logged
  // after it.
  std::int64_t total = 0;
  // The predicate carries a running total, so the search stops at the Diff that first brings it to
  // 100 000. A deleted Diff adds nothing and cannot be the one found.
  const auto crossing = std::ranges::find_if(oneLate, [&](const Decision& each) {
    if (!each.isDeleted()) total += each.diffCents().cents;
    return total >= 100'000;
  });
  // Index 768 is 3 x 256, the first place of the fourth batch. The crossing Diff has to lie before
  // it, or the rotation below could not move it later in the list.
  ASSERT_LT(crossing - oneLate.begin(), 768);
  // Rotating by one puts the crossing Diff at index 768 and moves those in between one place
  // forward, leaving their own order intact.
  std::rotate(crossing, crossing + 1, oneLate.begin() + 769);
  std::vector<Decision> tiesSwapped = inReplayOrder;
  // Indices 900 and 901 both fall in minute 450, so only the order by id can put them right again.
  std::swap(tiesSwapped[900], tiesSwapped[901]);
  for (const auto& [label, ledger] :
       {std::pair{"reversed", reversed}, std::pair{"shuffled", shuffled}, std::pair{"one Diff listed late", oneLate},
        std::pair{"two Diffs of one minute swapped", tiesSwapped}}) {
    // Compares whole results, so the next milestones must agree as well as the entries.
    EXPECT_EQ(MilestoneTimeline::evaluate(ledger, 2, std::nullopt), expected) << label;
  }
}

TEST(MilestoneTimeline, CountsEveryHundredthDiffAndNamesNoNextCountAfterwards) {
  std::vector<Decision> ledger;
  ledger.reserve(120);
  // At 100 each, the hundredth Diff brings the money to 10 000 just as the count reaches one
  // hundred, both at minute 99.
  for (int i = 0; i < 120; ++i) ledger.push_back(diff("d" + std::to_string(1000 + i), i, 100));
  const auto result = MilestoneTimeline::evaluate(ledger, 2, std::nullopt);
  // The list is in order of time, so three count milestones precede kept100. Within minute 99
  // money comes before the count. The last twenty Diffs add no entry.
  EXPECT_EQ(result.reached,
            (std::vector{entry(tenDecisions, decisions(10), 9), entry(twentyFiveDecisions, decisions(25), 24),
                         entry(fiftyDecisions, decisions(50), 49), entry(kept100, kept(10'000), 99),
                         entry(oneHundredDecisions, decisions(100), 99)}));
  EXPECT_EQ(result.nextCount, std::nullopt);
}

TEST(MilestoneTimeline, MoneyThresholdsFollowTheCurrency) {
  // Three Diffs of 60 000 minor units each.
  std::vector<Decision> ledger{diff("1", 0, 60'000), diff("2", 1, 60'000), diff("3", 2, 60'000)};
  struct Case {
    std::int64_t digits;
    std::optional<std::string_view> code;
    std::vector<MilestoneTimeline::Entry> reached;
    std::optional<MilestoneTimeline::Progress> nextMoney;
  };
  // The same ledger, with totals of 60 000, 120 000 and 180 000, is read against different
  // thresholds. USD passes two of them with the first Diff and 100 000 with the second. KWD starts
  // at 100 000, so its first entry comes at minute 1. IDR starts at 100 000 000 and reaches none.
  const Case cases[] = {
      {2,
       "USD",
       {entry(kept100, kept(60'000), 0), entry(kept500, kept(60'000), 0), entry(kept1000, kept(120'000), 1)},
       std::nullopt},
      {0,
       "JPY",
       {entry(kept100, kept(60'000), 0), entry(kept500, kept(60'000), 0), entry(kept1000, kept(120'000), 1)},
       std::nullopt},
      {3,
       "KWD",
       {entry(kept100, kept(120'000), 1)},
       MilestoneTimeline::Progress{.kind = kept500, .threshold = kept(500'000), .current = kept(180'000)}},
      {2,
       "IDR",
       {},
       MilestoneTimeline::Progress{.kind = kept100, .threshold = kept(100'000'000), .current = kept(180'000)}},
  };
  for (const Case& c : cases) {
    const auto result = MilestoneTimeline::evaluate(ledger, c.digits, c.code);
    EXPECT_EQ(result.reached, c.reached) << c.code.value_or("");
    EXPECT_EQ(result.nextMoney, c.nextMoney) << c.code.value_or("");
  }
}

TEST(MilestoneJson, WritesAchievementsAsOneCaseKeyWithItsPayload) {
  // An achievement is an object whose single key names the case, with the payload under "_0".
  // Money is an object with cents, while a count is a bare number.
  EXPECT_EQ(json::encode(kept(10'000)), R"({"kept":{"_0":{"cents":10000}}})");
  EXPECT_EQ(json::encode(decisions(25)), R"({"decisions":{"_0":25}})");
  const auto result = MilestoneTimeline::evaluate(tenDiffsOf(1'000), 2, std::nullopt);
  auto text = json::encode(result);
  ASSERT_TRUE(text.has_value());
  // Minute 9 is 540 seconds after firstDiffAt, which is 757846800 in stored seconds, hence
  // 757847340.
  EXPECT_EQ(*text,
            R"({"reached":[{"milestone":{"kind":"kept100","achievement":{"kept":{"_0":{"cents":10000}}}},)"
            R"("occurredAt":757847340.0},)"
            R"({"milestone":{"kind":"tenDecisions","achievement":{"decisions":{"_0":10}}},"occurredAt":757847340.0}],)"
            R"("nextMoney":{"kind":"kept500","threshold":{"kept":{"_0":{"cents":50000}}},)"
            R"("current":{"kept":{"_0":{"cents":10000}}}},)"
            R"("nextCount":{"kind":"twentyFiveDecisions","threshold":{"decisions":{"_0":25}},)"
            R"("current":{"decisions":{"_0":10}}}})");
  EXPECT_EQ(json::decode<MilestoneTimeline::Result>(*text), result);

  // Neither next milestone is set, so both keys must be missing from the text, and reading it back
  // must leave them empty.
  const MilestoneTimeline::Result allReached{.reached = {entry(oneHundredDecisions, decisions(100), 3)}};
  text = json::encode(allReached);
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(*text, R"({"reached":[{"milestone":{"kind":"oneHundredDecisions","achievement":{"decisions":{"_0":100}}},)"
                   R"("occurredAt":757846980.0}]})");
  EXPECT_EQ(json::decode<MilestoneTimeline::Result>(*text), allReached);
}

TEST(MilestoneJson, ReadsExactlyOneCaseKey) {
  struct Case {
    const char* text;
    std::optional<MilestoneAchievement> achievement;
    const char* message;
  };
  // Only the keys "kept" and "decisions" are counted. An unknown key beside one of them is
  // ignored, but an unknown key alone counts as none and fails with the same message as an empty
  // object or both keys together. Errors inside the payload name the path, as in "decisions._0".
  const Case cases[] = {
      {R"({"kept":{"_0":{"cents":500}}})", kept(500), ""},
      {R"({"decisions":{"_0":10},"note":"ignored"})", decisions(10), ""},
      {R"({})", std::nullopt, "Invalid number of keys found, expected one."},
      {R"({"other":{"_0":1}})", std::nullopt, "Invalid number of keys found, expected one."},
      {R"({"kept":{"_0":{"cents":1}},"decisions":{"_0":1}})", std::nullopt,
       "Invalid number of keys found, expected one."},
      {R"({"decisions":{"_0":"ten"}})", std::nullopt, "decisions._0: Expected an integer but found a string"},
      {R"({"kept":{"cents":500}})", std::nullopt, "kept: Missing key \"_0\""},
      {R"(["kept"])", std::nullopt, "Expected an object but found an array"},
  };
  for (const Case& c : cases) {
    auto achievement = json::decode<MilestoneAchievement>(c.text);
    if (c.achievement) {
      EXPECT_EQ(achievement, *c.achievement) << c.text;
    } else {
      ASSERT_FALSE(achievement.has_value()) << c.text;
      EXPECT_EQ(achievement.error().message(), c.message) << c.text;
    }
  }
  // Read as part of a milestone, the same error gains the key "achievement" as its prefix.
  auto milestone = json::decode<Milestone>(R"({"kind":"kept500","achievement":{}})");
  ASSERT_FALSE(milestone.has_value());
  EXPECT_EQ(milestone.error().message(), "achievement: Invalid number of keys found, expected one.");
}

}  // namespace
}  // namespace sparefold
