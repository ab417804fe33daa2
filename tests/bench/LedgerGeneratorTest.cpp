/*
 * Checks the benchmark ledger generator from four sides: the same size and seed repeat the same
 * ledger, one decision is pinned to its exact text, the JSON form decodes back to equal records,
 * and a large ledger has the expected spread. The tests share no state, as each draws its own
 * ledger. Where no seed is passed the default one applies, so the pinned text and the shares hold
 * for that seed.
 */
#include "LedgerGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "sparefold/json/Parser.h"
#include "sparefold/json/Writer.h"

namespace sparefold {
namespace {

TEST(LedgerGenerator, GivesTheSameLedgerForTheSameSizeAndSeed) {
  EXPECT_EQ(LedgerGenerator::decisions(500), LedgerGenerator::decisions(500));
  // Guards against a seed that is accepted but ignored, which the check above would let through.
  EXPECT_NE(LedgerGenerator::decisions(500, 1), LedgerGenerator::decisions(500, 2));
}

// The last decision depends on every draw before it: a change to the engine, to the order of the
// draws or to their mapping to ranges (a standard distribution slipping in, say) changes the ledger
// every benchmark reads, and shows here.
TEST(LedgerGenerator, KeepsItsLedgerFromMachineToMachine) {
  auto last = json::encode(LedgerGenerator::decisions(1000).back());
  ASSERT_TRUE(last.has_value());
  // The texts are compared whole, so key order and number spelling count too. The day lies in 2026
  // while its week is week 1 of 2027, and the difference is 2814 - 1448 = 1366.
  EXPECT_EQ(*last,
            R"({"id":"86ED1923-E544-0A8B-26AB-15EE63AA185F","occurredAt":820403603.475106,"dayKey":"2026-12-31",)"
            R"("weekKey":{"isoYear":2027,"isoWeek":1,"firstWeekday":2},"monthKey":"2026-12","kind":"swapped",)"
            R"("baselineCents":{"cents":2814},"actualCents":{"cents":1448},"diffCents":{"cents":1366},)"
            R"("baselineSource":"alternativeOption","actualSource":"userEntry","confidence":"certain",)"
            R"("options":[{"role":"considered","label":"Gadget","amountCents":{"cents":2814}},)"
            R"({"role":"chosen","label":"Made at home","amountCents":{"cents":1448}}]})");
}

TEST(LedgerGenerator, WritesJsonThatDecodesToTheSameDecisions) {
  const std::vector<Decision> decisions = LedgerGenerator::decisions(2000);
  auto decoded = json::decode<std::vector<Decision>>(LedgerGenerator::json(decisions));
  ASSERT_TRUE(decoded.has_value()) << decoded.error().message();
  EXPECT_EQ(*decoded, decisions);
}

TEST(LedgerGenerator, SpreadsEveryKindOfDecisionOverTheYearsInLoggingOrder) {
  const std::vector<Decision> decisions = LedgerGenerator::decisions(5000);
  std::set<std::string> years;
  std::set<DecisionKind> kinds;
  std::set<std::int64_t> firstWeekdays;
  for (const Decision& decision : decisions) {
    years.insert(decision.monthKey().value().substr(0, 4));
    kinds.insert(decision.kind());
    firstWeekdays.insert(decision.weekKey().firstWeekday);
  }
  EXPECT_EQ(years, (std::set<std::string>{"2019", "2020", "2021", "2022", "2023", "2024", "2025", "2026"}));
  EXPECT_EQ(kinds.size(), 4U);
  EXPECT_EQ(firstWeekdays, (std::set<std::int64_t>{1, 2}));
  // Equal times pass, as is_sorted refuses only a decision earlier than the one before it.
  EXPECT_TRUE(std::ranges::is_sorted(decisions, {}, &Decision::occurredAt));

  // Shares in percent, near the mix the generator draws.
  auto share = [&](auto holds) {
    return 100.0 * static_cast<double>(std::ranges::count_if(decisions, holds)) / static_cast<double>(decisions.size());
  };
  // One decision in 5000 is 0.02 percent, so 4 with a tolerance of 1 accepts 150 to 250 deleted
  // decisions.
  EXPECT_NEAR(share([](const Decision& d) { return d.isDeleted(); }), 4, 1);
  EXPECT_NEAR(share([](const Decision& d) { return d.recurringRuleId().has_value(); }), 8, 1.5);
  EXPECT_NEAR(share([](const Decision& d) { return !d.categoryKey(); }), 13.8, 2);
  EXPECT_NEAR(share([](const Decision& d) { return !d.options().empty(); }), 18.4, 2);
  EXPECT_NEAR(share([](const Decision& d) { return d.note().has_value(); }), 12, 2);
}

}  // namespace
}  // namespace sparefold
