/*
 * Checks how a recurring rule, a moment and a user's calendar become one Diff for each elapsed
 * period, together with an updated copy of the rule. Most rules here come from rule(), which goes
 * through the checked RecurringRule::make; storedRule() writes JSON instead, because decoding lets
 * in amounts and period counts that make refuses. The weekly test compares whole Diffs and feeds
 * one call's updated rule into the next, while the table test compares day keys, ids, status and
 * last key over many zones and dates. The last tests cover rules that give nothing and one that
 * gives a single Diff.
 */
#include "sparefold/recurrence/RecurringMaterialiser.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "sparefold/json/Parser.h"
#include "tests/support/CalendarTestSupport.h"

namespace sparefold {
namespace {

using testing::calendar;
using testing::day;
using testing::utc;

// The instant of a wall-clock time in `zone`.
Instant local(const char* zone, int year, int month, int dayOfMonth, int hour, int minute) {
  return calendar(zone).instant(absl::CivilSecond(year, month, dayOfMonth, hour, minute, 0)).value();
}

// Every rule made here has the id r1 and falls from 1299 to 799 cents, so expected Diffs are worth
// 500 and their ids begin with "r1#".
RecurringRule rule(RecurringPeriodUnit unit, const char* startsOn, std::int64_t maxPeriods,
                   RecurringRuleStatus status = RecurringRuleStatus::active) {
  auto made = RecurringRule::make({.id = "r1",
                                   .label = "Streaming",
                                   .categoryKey = "subscriptions",
                                   .previousCents = Money{1299},
                                   .newCents = Money{799},
                                   .periodUnit = unit,
                                   .startsOn = day(startsOn),
                                   .maxPeriods = maxPeriods,
                                   .status = status});
  // A table row with values that make refuses stops the test here, before an empty result could be
  // dereferenced.
  if (!made) throw std::invalid_argument("invalid rule");
  return *made;
}

// Keeps the order of the result, so comparing the lists also checks that periods come out from
// earliest to latest.
std::vector<std::string> days(const RecurringMaterialiser::Result& result) {
  std::vector<std::string> found;
  found.reserve(result.decisions.size());
  for (const Decision& decision : result.decisions) found.push_back(decision.dayKey().value());
  return found;
}

// The Diff a Berlin user's weekly rule r1 gives for the period ending on `dayText`: noon in Berlin
// (11:00 UTC in March before the clocks change), keys in a Monday-first calendar.
Decision expectedWeeklyDiff(const std::string& id, const char* dayText, Instant noon, std::int64_t week) {
  // The year, the month key and the amounts are fixed, so this fits days in March 2025 and the
  // rule() amounts alone: 1299 - 799 = 500.
  return Decision::restoring({.id = id,
                              .occurredAt = noon,
                              .dayKey = day(dayText),
                              .weekKey = WeekKey{.isoYear = 2025, .isoWeek = week, .firstWeekday = 2},
                              .monthKey = *MonthKey::parse("2025-03"),
                              .kind = DecisionKind::reducedRecurring,
                              .label = "Streaming",
                              .categoryKey = "subscriptions",
                              .baselineCents = Money{1299},
                              .actualCents = Money{799},
                              .diffCents = Money{500},
                              .baselineSource = BaselineSource::priorRecurring,
                              .actualSource = ActualSource::recurringRule,
                              .recurringRuleId = "r1"});
}

TEST(RecurringMaterialiser, TurnsEachElapsedWeekIntoADiffAndEndsAfterTheLast) {
  UserCalendar berlin = calendar("Europe/Berlin", Weekday::monday);
  // Weekly periods end on the start's weekday, so the three fall on Saturdays 8, 15 and 22 March,
  // in ISO weeks 10, 11 and 12. The start day itself ends no period.
  RecurringRule weekly = rule(RecurringPeriodUnit::weekly, "2025-03-01", 3);  // a Saturday
  Decision first = expectedWeeklyDiff("r1#0", "2025-03-08", utc(2025, 3, 8, 11), 10);
  Decision second = expectedWeeklyDiff("r1#1", "2025-03-15", utc(2025, 3, 15, 11), 11);
  Decision third = expectedWeeklyDiff("r1#2", "2025-03-22", utc(2025, 3, 22, 11), 12);

  // At 10:00 the noon stamped on the second Diff is still two hours away, yet the period counts:
  // it has elapsed as soon as the user's day reaches its last day.
  auto midway = RecurringMaterialiser::materialise(weekly, local("Europe/Berlin", 2025, 3, 15, 10, 0), berlin);
  EXPECT_EQ(midway.decisions, (std::vector<Decision>{first, second}));
  // Two of three periods have elapsed, so the rule stays active.
  EXPECT_EQ(midway.updatedRule.status(), RecurringRuleStatus::active);
  EXPECT_EQ(midway.updatedRule.lastMaterialisedKey(), day("2025-03-15"));

  // Each call starts again from the first period and gives the same Diffs for the same periods.
  Instant march22 = local("Europe/Berlin", 2025, 3, 22, 10, 0);
  // The rule passed in already names 15 March as its last key, and the first two Diffs still come
  // out again with the same ids. A caller that stores results has to expect these repeats.
  auto done = RecurringMaterialiser::materialise(midway.updatedRule, march22, berlin);
  EXPECT_EQ(done.decisions, (std::vector<Decision>{first, second, third}));
  EXPECT_EQ(done.updatedRule.status(), RecurringRuleStatus::ended);
  EXPECT_EQ(done.updatedRule.lastMaterialisedKey(), day("2025-03-22"));

  // Starting from the untouched rule and changing two fields makes the comparison catch a change
  // to any other compared field.
  RecurringRule expected = weekly;
  expected.setStatus(RecurringRuleStatus::ended);
  expected.setLastMaterialisedKey(day("2025-03-22"));
  EXPECT_EQ(done.updatedRule, expected) << "only the status and the last key change";

  // This call starts from the rule without a last key, the one above from a rule with one, and
  // both must give equal results.
  auto again = RecurringMaterialiser::materialise(weekly, march22, berlin);
  EXPECT_EQ(again, done) << "the walk does not depend on what was materialised before";
}

TEST(RecurringMaterialiser, ElapsedPeriodsByUnitAndDay) {
  struct Case {
    const char* label;
    RecurringPeriodUnit unit;
    const char* startsOn;
    // The walk ends at this count or at the last day a key can name, whichever comes first. With
    // the largest 64-bit count and a start on 9999-09-30, three months fit, because the fourth
    // would end on 10000-01-30.
    std::int64_t maxPeriods;
    const char* zone;
    // An instant has no day of its own; the zone supplies it. 00:15 on 8 March in Tokyo is 15:15
    // UTC on 7 March, and the period ending on the 8th has still elapsed.
    Instant asOf;
    // Each day is counted from the start and not from the day before it in the list. From 31
    // January one month gives 28 February and two months give 31 March; stepping on from 28
    // February would give 28 March.
    std::vector<std::string> days;
    // Ended means that all maxPeriods periods were produced. A rule cut short by year 9999 stays
    // active: the weekly one gives 4 of its 10.
    RecurringRuleStatus status;
  };
  const auto weekly = RecurringPeriodUnit::weekly;
  const auto monthly = RecurringPeriodUnit::monthly;
  const auto annual = RecurringPeriodUnit::annual;
  const auto active = RecurringRuleStatus::active;
  const auto ended = RecurringRuleStatus::ended;
  // The table keeps the layout written for it.
  // clang-format off
  const Case cases[] = {
      {"the day before the first period ends", weekly, "2025-03-01", 3, "Europe/Berlin",
       local("Europe/Berlin", 2025, 3, 7, 23, 59), {}, active},
      {"the start day itself is no period", weekly, "2025-03-01", 3, "UTC", utc(2025, 3, 1, 12), {}, active},
      // 23:30 on 8 March in New York is 04:30 on 9 March in UTC: the user's day decides.
      {"late evening on the period's day behind UTC", weekly, "2025-03-01", 3, "America/New_York",
       local("America/New_York", 2025, 3, 8, 23, 30), {"2025-03-08"}, active},
      {"late evening the day before, already the period's day in UTC", weekly, "2025-03-01", 3, "America/New_York",
       local("America/New_York", 2025, 3, 7, 23, 30), {}, active},
      {"just after midnight ahead of UTC, still the day before in UTC", weekly, "2025-03-01", 3, "Asia/Tokyo",
       local("Asia/Tokyo", 2025, 3, 8, 0, 15), {"2025-03-08"}, active},
      {"a start on the 31st clamps to shorter months and comes back", monthly, "2025-01-31", 3, "Europe/Berlin",
       local("Europe/Berlin", 2025, 4, 30, 8, 0), {"2025-02-28", "2025-03-31", "2025-04-30"}, ended},
      {"in a leap year February has 29 days", monthly, "2024-01-31", 12, "UTC", utc(2024, 3, 31, 0, 0),
       {"2024-02-29", "2024-03-31"}, active},
      {"no more periods than the rule runs", monthly, "2025-01-31", 2, "UTC", utc(2026, 1, 1),
       {"2025-02-28", "2025-03-31"}, ended},
      {"an annual rule's first period ends a year after its start", annual, "2024-03-15", 5, "UTC",
       utc(2025, 3, 15, 0, 0), {"2025-03-15"}, active},
      {"an annual rule the day before", annual, "2024-03-15", 5, "UTC", utc(2025, 3, 14, 23, 59), {}, active},
      {"an annual rule from 29 February", annual, "2024-02-29", 5, "UTC", utc(2028, 3, 1),
       {"2025-02-28", "2026-02-28", "2027-02-28", "2028-02-29"}, active},
      // Day keys end with 9999; the walk stops at the last period that fits instead of wrapping.
      {"periods past year 9999 never come", weekly, "9999-12-01", 10, "UTC", utc(9999, 12, 31, 23, 0),
       {"9999-12-08", "9999-12-15", "9999-12-22", "9999-12-29"}, active},
      {"a rule without end stops with the calendar", monthly, "9999-09-30", std::numeric_limits<std::int64_t>::max(),
       "UTC", utc(9999, 12, 31, 23, 0), {"9999-10-30", "9999-11-30", "9999-12-30"}, active},
  };
  // clang-format on
  for (const Case& c : cases) {
    RecurringRule subject = rule(c.unit, c.startsOn, c.maxPeriods);
    auto result = RecurringMaterialiser::materialise(subject, c.asOf, calendar(c.zone));
    EXPECT_EQ(days(result), c.days) << c.label;
    EXPECT_EQ(result.updatedRule.status(), c.status) << c.label;
    // With no elapsed period the key must stay unset, as it was when the rule was made.
    std::optional<DayKey> last;
    if (!c.days.empty()) last = day(c.days.back());
    EXPECT_EQ(result.updatedRule.lastMaterialisedKey(), last) << c.label;
    // The loop runs over the actual result, so a wrong number of Diffs is reported by the
    // comparison above and cannot index past the end. Ids count periods from 0.
    for (std::size_t k = 0; k < result.decisions.size(); ++k) {
      EXPECT_EQ(result.decisions[k].id(), "r1#" + std::to_string(k)) << c.label;
    }
  }
}

TEST(RecurringMaterialiser, AnEndedRuleGivesNothing) {
  RecurringRule finished = rule(RecurringPeriodUnit::weekly, "2025-03-01", 3, RecurringRuleStatus::ended);
  // One of three periods is recorded and by 1 June all have elapsed, so the ended status alone
  // must hold back the other two.
  finished.setLastMaterialisedKey(day("2025-03-08"));
  auto result = RecurringMaterialiser::materialise(finished, utc(2025, 6, 1), calendar("UTC"));
  EXPECT_TRUE(result.decisions.empty());
  EXPECT_EQ(result.updatedRule, finished);
}

// The amounts argument supplies the previousCents and newCents members without a comma at either
// end. The rule already carries 8 March as its last key, so the tests can see whether a call that
// gives nothing leaves it alone.
std::string storedRule(const char* amounts, std::int64_t maxPeriods) {
  return std::string(R"({"id":"r9",)") + amounts +
         R"(,"diffCents":{"cents":100},"periodUnit":"weekly","startsOn":"2025-03-01","maxPeriods":)" +
         std::to_string(maxPeriods) + R"(,"status":"active","lastMaterialisedKey":"2025-03-08"})";
}

TEST(RecurringMaterialiser, AStoredRuleThatMakesNoValidDiffGivesNothing) {
  struct Case {
    const char* amounts;
    std::int64_t maxPeriods;
    // Unusable amounts leave the rule active, whereas a period count of zero or less ends it.
    RecurringRuleStatus status;
  };
  // These amounts would give a Diff, so in the rows that use them the period count is the sole
  // reason for the empty result.
  const char* valid = R"("previousCents":{"cents":500},"newCents":{"cents":400})";
  const Case cases[] = {
      {R"("previousCents":{"cents":0},"newCents":{"cents":0})", 3, RecurringRuleStatus::active},
      {R"("previousCents":{"cents":500},"newCents":{"cents":-1})", 3, RecurringRuleStatus::active},
      {R"("previousCents":{"cents":500},"newCents":{"cents":500})", 3, RecurringRuleStatus::active},
      {R"("previousCents":{"cents":500},"newCents":{"cents":900})", 3, RecurringRuleStatus::active},
      // A rule with no periods has nothing left to run, whatever its amounts.
      {valid, 0, RecurringRuleStatus::ended},
      {valid, -4, RecurringRuleStatus::ended},
  };
  for (const Case& c : cases) {
    auto stored = json::decode<RecurringRule>(storedRule(c.amounts, c.maxPeriods));
    // Decoding has to succeed first; this shows that the materialiser, not the JSON reader, turns
    // these rules away.
    ASSERT_TRUE(stored.has_value()) << stored.error().message();
    auto result = RecurringMaterialiser::materialise(*stored, utc(2025, 6, 1), calendar("UTC"));
    EXPECT_TRUE(result.decisions.empty()) << c.amounts << " / " << c.maxPeriods;
    EXPECT_EQ(result.updatedRule.status(), c.status) << c.amounts << " / " << c.maxPeriods;
    // A rule can be marked ended here without its last key moving, since no new period was
    // produced.
    EXPECT_EQ(result.updatedRule.lastMaterialisedKey(), day("2025-03-08")) << c.amounts << " / " << c.maxPeriods;
  }
}

TEST(RecurringMaterialiser, AStoredDifferenceThatDisagreesIsRecomputed) {
  auto stored = json::decode<RecurringRule>(storedRule(R"("previousCents":{"cents":500},"newCents":{"cents":400})", 3));
  ASSERT_TRUE(stored.has_value());
  // 8 March is the last day of the first week, so exactly one period has elapsed. The size is
  // asserted before the first Diff is read.
  auto result = RecurringMaterialiser::materialise(*stored, utc(2025, 3, 8, 12), calendar("UTC"));
  ASSERT_EQ(result.decisions.size(), 1U);
  EXPECT_EQ(result.decisions[0].diffCents(), Money{100});
  EXPECT_EQ(result.decisions[0].id(), "r9#0");
}

}  // namespace
}  // namespace sparefold
