/*
 * Checks the sums drawn from a ledger: by category, by day, week or month, and for the current
 * week. Decisions are restored with hand-picked keys, so a stored week key may follow another
 * first weekday than the calendar asking. Aggregator groups by whatever key it is given, while
 * LedgerIndex keeps stored weeks ready and, for this week, also gathers strays whose day falls
 * inside it. Many amounts are powers of two, so a total tells exactly which decisions went into
 * it.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "sparefold/calendar/PeriodKeys.h"
#include "sparefold/json/Parser.h"
#include "sparefold/json/Writer.h"
#include "sparefold/totals/Aggregator.h"
#include "sparefold/totals/LedgerIndex.h"
#include "tests/support/CalendarTestSupport.h"

namespace sparefold {
namespace {

using testing::calendar;
using testing::day;
using testing::utc;

// A stored decision with exactly the keys given, as a ledger written under other settings holds it.
struct Stored {
  std::string id;
  std::string dayKey;
  WeekKey weekKey;
  // The default suits decisions whose amount does not matter to the test, such as deleted ones.
  std::int64_t diffCents = 100;
  std::optional<std::string> categoryKey = std::nullopt;
  bool deleted = false;
};

// The day and week keys go in as given and are not worked out from occurredAt, which is what lets
// a week key disagree with the calendar. The month key is the first seven characters of the day,
// so "2025-03-10" gives "2025-03", and dayKey must have that form. The baseline equals the
// difference because the actual amount is zero.
Decision restored(const Stored& s) {
  return Decision::restoring({.id = s.id,
                              .occurredAt = PeriodKeys::middayInstant(day(s.dayKey), calendar("UTC")),
                              .dayKey = day(s.dayKey),
                              .weekKey = s.weekKey,
                              .monthKey = *MonthKey::parse(s.dayKey.substr(0, 7)),
                              .kind = DecisionKind::skipped,
                              .categoryKey = s.categoryKey,
                              .baselineCents = Money{s.diffCents},
                              .actualCents = Money::zero,
                              .diffCents = Money{s.diffCents},
                              .deletedAt = s.deleted ? std::optional(Instant{1}) : std::nullopt});
}

// Keeps the given order, which the tests on list order and on saturating sums depend on.
std::vector<Decision> ledger(const std::vector<Stored>& stored) {
  std::vector<Decision> decisions;
  decisions.reserve(stored.size());
  for (const Stored& s : stored) decisions.push_back(restored(s));
  return decisions;
}

std::vector<std::string> ids(const std::vector<Decision>& decisions) {
  std::vector<std::string> result;
  result.reserve(decisions.size());
  for (const Decision& decision : decisions) result.push_back(decision.id());
  return result;
}

// A firstWeekday of 2 means Monday, with 1 for Sunday and 7 for Saturday. This week runs from 3 to
// 9 March and week11 from 10 to 16 March.
constexpr WeekKey week10{.isoYear = 2025, .isoWeek = 10, .firstWeekday = 2};
constexpr WeekKey week11{.isoYear = 2025, .isoWeek = 11, .firstWeekday = 2};

TEST(Aggregator, OrdersCategoriesByCodePointWithUncategorisedLast) {
  auto decisions =
      ledger({{.id = "1", .dayKey = "2025-03-10", .weekKey = week11, .diffCents = 1, .categoryKey = "b"},
              {.id = "2", .dayKey = "2025-03-10", .weekKey = week11, .diffCents = 2, .categoryKey = "A"},
              {.id = "3", .dayKey = "2025-03-10", .weekKey = week11, .diffCents = 4},
              {.id = "4", .dayKey = "2025-03-10", .weekKey = week11, .diffCents = 8, .categoryKey = "a"},
              {.id = "5", .dayKey = "2025-03-10", .weekKey = week11, .diffCents = 16, .categoryKey = "b"},
              {.id = "6", .dayKey = "2025-03-10", .weekKey = week11, .diffCents = 32, .categoryKey = "é"}});
  // The two "b" decisions add up to 1 + 16 = 17. Capitals come before small letters and "é" after
  // both, as their code points do. An empty std::optional compares less than any value, so putting
  // the absent category last takes an ordering of its own.
  EXPECT_EQ(Aggregator::categoryTotals(decisions),
            (std::vector<CategoryTotal>{
                {"A", Money{2}}, {"a", Money{8}}, {"b", Money{17}}, {"é", Money{32}}, {std::nullopt, Money{4}}}));
}

TEST(Aggregator, GroupsByAnyKeyAscendingAndSkipsDeleted) {
  // The later week comes first in the ledger, so ascending results cannot come from input order.
  auto decisions =
      ledger({{.id = "late", .dayKey = "2025-03-11", .weekKey = week11, .diffCents = 300},
              {.id = "early", .dayKey = "2025-03-04", .weekKey = week10, .diffCents = 200},
              {.id = "gone", .dayKey = "2025-03-05", .weekKey = week10, .diffCents = 9, .deleted = true},
              {.id = "early2", .dayKey = "2025-03-05", .weekKey = week10, .diffCents = 50, .categoryKey = "food"}});
  // The member pointer picks the key to group by, and the key type of the totals follows from it.
  // Week 10 gets 200 + 50 = 250 from two decisions; the deleted 9 counts in neither number.
  auto byWeek = Aggregator::totals(decisions, &Decision::weekKey);
  ASSERT_EQ(byWeek.size(), 2U);
  EXPECT_EQ(byWeek[0], (PeriodTotal<WeekKey>{.key = week10,
                                             .diffCents = Money{250},
                                             .decisionCount = 2,
                                             .byCategory = {{"food", Money{50}}, {std::nullopt, Money{200}}}}));
  EXPECT_EQ(byWeek[1].key, week11);
  EXPECT_EQ(byWeek[1].diffCents, Money{300});

  auto byMonth = Aggregator::totals(decisions, &Decision::monthKey);
  ASSERT_EQ(byMonth.size(), 1U);
  EXPECT_EQ(byMonth[0].key.value(), "2025-03");
  EXPECT_EQ(byMonth[0].decisionCount, 3);

  // The deleted decision shares 5 March with "early2", so that day remains and three days come
  // out.
  auto byDay = Aggregator::totals(decisions, &Decision::dayKey);
  ASSERT_EQ(byDay.size(), 3U);
  EXPECT_EQ(byDay.front().key.value(), "2025-03-04");
  EXPECT_EQ(byDay.back().key.value(), "2025-03-11");
}

// A key that occurs only on deleted decisions must not leave a period with a zero total behind.
TEST(Aggregator, EmptyAndAllDeletedLedgersHaveNoPeriods) {
  EXPECT_TRUE(Aggregator::totals(std::vector<Decision>{}, &Decision::weekKey).empty());
  auto deleted = ledger({{.id = "x", .dayKey = "2025-03-11", .weekKey = week11, .deleted = true}});
  EXPECT_TRUE(Aggregator::totals(deleted, &Decision::weekKey).empty());
}

TEST(CategoryTotalJson, LeavesAnAbsentCategoryOut) {
  EXPECT_EQ(json::encode(CategoryTotal{std::nullopt, Money{5}}), R"({"diffCents":{"cents":5}})");
  EXPECT_EQ(json::encode(CategoryTotal{"food", Money{5}}), R"({"categoryKey":"food","diffCents":{"cents":5}})");
  // Null reads the same as a missing category, although writing leaves the key out.
  EXPECT_EQ(json::decode<CategoryTotal>(R"({"categoryKey":null,"diffCents":{"cents":7}})"),
            (CategoryTotal{std::nullopt, Money{7}}));
  // The amount is required, unlike the category.
  EXPECT_FALSE(json::decode<CategoryTotal>(R"({"categoryKey":"food"})").has_value());
}

TEST(LedgerIndex, IndexesStoredWeeksAndAnswersEmptyWeeksWithZero) {
  LedgerIndex index(ledger({{.id = "a", .dayKey = "2025-03-04", .weekKey = week10, .diffCents = 200},
                            {.id = "b", .dayKey = "2025-03-11", .weekKey = week11, .diffCents = 300},
                            {.id = "c", .dayKey = "2025-03-05", .weekKey = week10, .diffCents = 50},
                            {.id = "d", .dayKey = "2025-03-05", .weekKey = week10, .deleted = true}}));
  EXPECT_EQ(index.decisionsByWeek().size(), 2U);
  EXPECT_EQ(index.weekTotals().size(), 2U);
  // Decisions within a week keep their ledger order, and the deleted "d" is left out.
  EXPECT_EQ(ids(index.decisions(week10)), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(index.total(week10).diffCents, Money{250});
  EXPECT_EQ(index.total(week10).decisionCount, 2);

  // No decision carries this key. The index still answers with a zero total under the key asked
  // for, so callers need no separate check for an empty week.
  WeekKey empty{.isoYear = 2025, .isoWeek = 30, .firstWeekday = 2};
  EXPECT_EQ(index.total(empty),
            (PeriodTotal<WeekKey>{.key = empty, .diffCents = Money::zero, .decisionCount = 0, .byCategory = {}}));
  EXPECT_TRUE(index.decisions(empty).empty());
}

TEST(LedgerIndex, EmptyLedgerHasAZeroWeek) {
  // The elements of a braced list are const, so each is copied into decisions; that copy can then
  // be moved into the index.
  for (auto decisions :
       {std::vector<Decision>{}, ledger({{.id = "x", .dayKey = "2025-03-11", .weekKey = week11, .deleted = true}})}) {
    LedgerIndex index(std::move(decisions));
    EXPECT_TRUE(index.weekTotals().empty());
    EXPECT_TRUE(index.decisionsByWeek().empty());
    // 12 March falls in the Monday week of 10 March, so the zero total must carry week11 although
    // no live decision does.
    PeriodTotal<WeekKey> thisWeek = index.thisWeek(utc(2025, 3, 12), calendar("UTC", Weekday::monday));
    EXPECT_EQ(thisWeek,
              (PeriodTotal<WeekKey>{.key = week11, .diffCents = Money::zero, .decisionCount = 0, .byCategory = {}}));
  }
}

// Today is Wednesday 12 March 2025 with Monday weeks: this week runs from 10 to 16 March.
TEST(LedgerIndex, ThisWeekCountsDecisionsStoredUnderAnEarlierFirstWeekday) {
  constexpr WeekKey sundayWeek10{.isoYear = 2025, .isoWeek = 10, .firstWeekday = 1};    // 2–8 March
  constexpr WeekKey sundayWeek11{.isoYear = 2025, .isoWeek = 11, .firstWeekday = 1};    // 9–15 March
  constexpr WeekKey sundayWeek12{.isoYear = 2025, .isoWeek = 12, .firstWeekday = 1};    // 16–22 March
  constexpr WeekKey saturdayWeek11{.isoYear = 2025, .isoWeek = 11, .firstWeekday = 7};  // 8–14 March
  // A stray counts when its stored key has another first weekday and its day lies from 10 to 16
  // March. That admits 4, 8 and 16, but not 9 March with 2 or 17 March with 32, although those two
  // share stored keys with strays that do count. The key alone therefore cannot decide; the day
  // has to be looked at.
  LedgerIndex index(ledger({
      {.id = "monday-week", .dayKey = "2025-03-10", .weekKey = week11, .diffCents = 1},
      {.id = "sunday-before-this-week", .dayKey = "2025-03-09", .weekKey = sundayWeek11, .diffCents = 2},
      {.id = "sunday-key-tuesday", .dayKey = "2025-03-11", .weekKey = sundayWeek11, .diffCents = 4, .categoryKey = "x"},
      {.id = "saturday-key-friday", .dayKey = "2025-03-14", .weekKey = saturdayWeek11, .diffCents = 8},
      {.id = "sunday-key-sunday", .dayKey = "2025-03-16", .weekKey = sundayWeek12, .diffCents = 16},
      {.id = "next-monday", .dayKey = "2025-03-17", .weekKey = sundayWeek12, .diffCents = 32},
      {.id = "old-sunday-week", .dayKey = "2025-03-08", .weekKey = sundayWeek10, .diffCents = 64},
      {.id = "deleted-stray", .dayKey = "2025-03-12", .weekKey = sundayWeek11, .diffCents = 128, .deleted = true},
      // Stored under last week's Monday key (a time-zone change): not re-bucketed.
      {.id = "other-monday-key", .dayKey = "2025-03-10", .weekKey = week10, .diffCents = 256},
      {.id = "monday-week-2", .dayKey = "2025-03-16", .weekKey = week11, .diffCents = 512},
  }));
  const Instant now = utc(2025, 3, 12, 9);
  const UserCalendar mondays = calendar("UTC", Weekday::monday);
  // "monday-week-2" is last in the ledger but belongs to this week by its key, so it comes before
  // the strays. Those sort by year, week number and then first weekday: week 11 from Sunday, week
  // 11 from Saturday, week 12 from Sunday.
  EXPECT_EQ(ids(index.thisWeekDecisions(now, mondays)),
            (std::vector<std::string>{"monday-week", "monday-week-2", "sunday-key-tuesday", "saturday-key-friday",
                                      "sunday-key-sunday"}))
      << "this week's own decisions, then the strays ascending by their stored week key";
  PeriodTotal<WeekKey> thisWeek = index.thisWeek(now, mondays);
  EXPECT_EQ(thisWeek.key, week11);
  EXPECT_EQ(thisWeek.diffCents, Money{1 + 512 + 4 + 16 + 8});
  EXPECT_EQ(thisWeek.decisionCount, 5);
  // The uncategorised part is 1 + 512 + 8 + 16 = 537, so strays enter the category split as well
  // as the sum.
  EXPECT_EQ(thisWeek.byCategory, (std::vector<CategoryTotal>{{"x", Money{4}}, {std::nullopt, Money{537}}}));
  EXPECT_EQ(index.total(week11).diffCents, Money{513}) << "the stored week total knows no strays";
}

// The one-pass total a widget asks for once agrees with the index, strays and their order included,
// whatever the week and the first weekday.
TEST(LedgerIndex, ThisWeekOfALedgerIsTheIndexedThisWeek) {
  constexpr WeekKey sundayWeek11{.isoYear = 2025, .isoWeek = 11, .firstWeekday = 1};    // 9–15 March
  constexpr WeekKey sundayWeek12{.isoYear = 2025, .isoWeek = 12, .firstWeekday = 1};    // 16–22 March
  constexpr WeekKey saturdayWeek11{.isoYear = 2025, .isoWeek = 11, .firstWeekday = 7};  // 8–14 March
  // The week belongs to 2026 although it begins in December 2025, so "year-end" has to count when
  // asked on 2 January.
  constexpr WeekKey week1{.isoYear = 2026, .isoWeek = 1, .firstWeekday = 2};            // 29 December–4 January
  // The strays stand out of key order on purpose, so a pass that added them as they came would
  // differ from the index wherever order shows.
  const std::vector<Decision> decisions = ledger({
      {.id = "sunday-key-sunday", .dayKey = "2025-03-16", .weekKey = sundayWeek12, .diffCents = 16},
      {.id = "monday-week", .dayKey = "2025-03-10", .weekKey = week11, .diffCents = 1, .categoryKey = "x"},
      {.id = "saturday-key-friday", .dayKey = "2025-03-14", .weekKey = saturdayWeek11, .diffCents = 8},
      {.id = "sunday-key-tuesday", .dayKey = "2025-03-11", .weekKey = sundayWeek11, .diffCents = 4, .categoryKey = "x"},
      {.id = "deleted", .dayKey = "2025-03-12", .weekKey = week11, .diffCents = 128, .deleted = true},
      {.id = "year-end", .dayKey = "2025-12-31", .weekKey = week1, .diffCents = 32},
  });
  struct Case {
    Instant now;
    UserCalendar calendar;
    std::int64_t diffCents;
  };
  // The same day gives different sums under different first weekdays. On 12 March a Monday week
  // reaches 16 March and takes all four amounts, 29 in total, while a Sunday week ends on 15 March
  // and loses the 16, which leaves 13. From Saturday 8 March the week ends on the 14th and again
  // holds 13.
  const Case cases[] = {
      {utc(2025, 3, 12, 9), calendar("UTC", Weekday::monday), 1 + 4 + 8 + 16},
      {utc(2025, 3, 12, 9), calendar("UTC", Weekday::sunday), 4 + 1 + 8},
      {utc(2025, 3, 8, 12), calendar("UTC", Weekday::saturday), 8 + 1 + 4},
      // 03:30 on the Sunday the clocks went forward: still the week of 3 March.
      {utc(2025, 3, 9, 7, 30), calendar("America/New_York", Weekday::monday), 0},
      {utc(2026, 1, 2), calendar("UTC", Weekday::monday), 32},
      {utc(2025, 6, 1), calendar("UTC", Weekday::monday), 0},
  };
  for (const Case& c : cases) {
    PeriodTotal<WeekKey> oneWeek = LedgerIndex::thisWeekOf(decisions, c.now, c.calendar);
    EXPECT_EQ(oneWeek, LedgerIndex(decisions).thisWeek(c.now, c.calendar)) << oneWeek.key.description();
    // Agreement alone would also pass if both ways were wrong alike, so the amount is checked
    // against a sum worked out by hand.
    EXPECT_EQ(oneWeek.diffCents, Money{c.diffCents}) << oneWeek.key.description();
  }

  // Sums saturate, so their order shows: the strays count ascending by their stored week key, not in
  // ledger order (which would saturate at the maximum before the -100).
  constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
  // The two strays share year and week number, so their first weekdays, 1 and 7, decide that -100
  // is added before 50, the reverse of ledger order.
  const std::vector<Decision> nearTheLimit = ledger({
      {.id = "this-week",
       .dayKey = "2024-03-04",
       .weekKey = {.isoYear = 2024, .isoWeek = 10, .firstWeekday = 2},
       .diffCents = most},
      {.id = "later-key",
       .dayKey = "2024-03-06",
       .weekKey = {.isoYear = 2024, .isoWeek = 10, .firstWeekday = 7},
       .diffCents = 50},
      {.id = "earlier-key",
       .dayKey = "2024-03-05",
       .weekKey = {.isoYear = 2024, .isoWeek = 10, .firstWeekday = 1},
       .diffCents = -100},
  });
  const Instant wednesday = utc(2024, 3, 6, 12);
  PeriodTotal<WeekKey> saturated = LedgerIndex::thisWeekOf(nearTheLimit, wednesday, calendar("UTC", Weekday::monday));
  // In key order the sum goes to most - 100 and then to most - 50, never reaching the limit. In
  // ledger order most + 50 would stick at most, and the result would be most - 100.
  EXPECT_EQ(saturated.diffCents, Money{most - 50});
  EXPECT_EQ(saturated, LedgerIndex(nearTheLimit).thisWeek(wednesday, calendar("UTC", Weekday::monday)));
}

}  // namespace
}  // namespace sparefold
