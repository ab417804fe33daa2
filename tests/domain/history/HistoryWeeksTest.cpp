/*
 * Checks how a ledger of decisions is split into week sections and summed up in a recap. The
 * helpers build the input: made turns a short Logged record into a Decision whose week key comes
 * from the calendar it was logged in, and ledger keeps the given order, on which the tie tests
 * rest. Sections are grouped by that stored key, not by the calendar passed in later, and
 * expectSections compares them by key, ids, start and count. Deleted decisions are left out of
 * both results.
 */
#include "sparefold/history/HistoryWeeks.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "sparefold/calendar/PeriodKeys.h"
#include "sparefold/history/HistoryRecap.h"
#include "tests/support/CalendarTestSupport.h"

namespace sparefold {
namespace {

using testing::calendar;
using testing::day;
using testing::utc;

// Auckland is 13 hours ahead of UTC in March (daylight saving) and 12 from early April, so a local
// midday is late the evening before in UTC.
const UserCalendar aucklandMondays = calendar("Pacific/Auckland", Weekday::monday);
const UserCalendar aucklandSundays = calendar("Pacific/Auckland", Weekday::sunday);
const UserCalendar aucklandSaturdays = calendar("Pacific/Auckland", Weekday::saturday);

Instant local(const UserCalendar& in, int year, int month, int dayOfMonth, int hour, int minute = 0) {
  return *in.instant(absl::CivilSecond(year, month, dayOfMonth, hour, minute, 0));
}

// A Diff keyed as the application keys it, in the calendar the user had when logging it.
struct Logged {
  std::string id;
  Instant occurredAt;
  UserCalendar calendar = aucklandMondays;
  std::int64_t diffCents = 100;
  std::optional<std::string> categoryKey = std::nullopt;
  bool deleted = false;
};

// The actual amount is zero, so the whole baseline is the difference and diffCents sets it
// directly. A deleted record is marked as deleted at the instant it was logged.
Decision made(const Logged& logged) {
  return *Decision::make({.id = logged.id,
                          .occurredAt = logged.occurredAt,
                          .calendar = logged.calendar,
                          .categoryKey = logged.categoryKey,
                          .baselineCents = Money{logged.diffCents},
                          .actualCents = Money::zero,
                          .deletedAt = logged.deleted ? std::optional(logged.occurredAt) : std::nullopt});
}

std::vector<Decision> ledger(const std::vector<Logged>& logged) {
  std::vector<Decision> decisions;
  decisions.reserve(logged.size());
  for (const Logged& each : logged) decisions.push_back(made(each));
  return decisions;
}

std::vector<std::string> ids(const std::vector<Decision>& decisions) {
  std::vector<std::string> result;
  result.reserve(decisions.size());
  for (const Decision& decision : decisions) result.push_back(decision.id());
  return result;
}

// What a section is expected to hold, by the ids of its decisions.
struct ExpectedSection {
  WeekKey key;
  std::vector<std::string> ids;
  // The start is the local midday of the week's first day, not its midnight.
  Instant weekStart;
};

void expectSections(const std::vector<HistoryWeekSection>& sections, const std::vector<ExpectedSection>& expected) {
  // A wrong count returns from this helper, so the loop cannot index past a shorter list of
  // sections.
  ASSERT_EQ(sections.size(), expected.size());
  for (std::size_t index = 0; index < expected.size(); ++index) {
    SCOPED_TRACE(expected[index].key.description());
    EXPECT_EQ(sections[index].id(), expected[index].key);
    EXPECT_EQ(ids(sections[index].decisions), expected[index].ids);
    EXPECT_EQ(sections[index].weekStart, expected[index].weekStart);
    EXPECT_EQ(sections[index].total.decisionCount, std::ssize(expected[index].ids));
  }
}

// firstWeekday counts from Sunday as 1, so 2 is Monday and 7 is Saturday.
constexpr WeekKey mondayWeek10{.isoYear = 2025, .isoWeek = 10, .firstWeekday = 2};  // 3–9 March 2025
constexpr WeekKey mondayWeek11{.isoYear = 2025, .isoWeek = 11, .firstWeekday = 2};  // 10–16 March 2025

TEST(HistoryWeeks, NewestWeekFirstAndEachWeekNewestFirst) {
  const Instant tie = local(aucklandMondays, 2025, 3, 6, 20);
  // The ledger is not in time order, so the sections have to sort it. Half past midnight on Monday
  // 3 March in Auckland is 11:30 on Sunday in UTC, so a week read in UTC would put that record in
  // week 9.
  std::vector<Decision> decisions = ledger({
      {.id = "tuesday", .occurredAt = local(aucklandMondays, 2025, 3, 4, 10), .diffCents = 200},
      {.id = "next-week", .occurredAt = local(aucklandMondays, 2025, 3, 11, 9), .diffCents = 300},
      {.id = "wednesday", .occurredAt = local(aucklandMondays, 2025, 3, 5, 8), .diffCents = 50, .categoryKey = "food"},
      {.id = "tie-logged-first", .occurredAt = tie, .diffCents = 10},
      {.id = "deleted", .occurredAt = local(aucklandMondays, 2025, 3, 12, 9), .diffCents = 999, .deleted = true},
      {.id = "tie-logged-second", .occurredAt = tie, .diffCents = 20},
      {.id = "monday-just-after-midnight", .occurredAt = local(aucklandMondays, 2025, 3, 3, 0, 30), .diffCents = 5},
  });
  auto sections = HistoryWeeks::sections(decisions, utc(2025, 6, 1), aucklandMondays);
  expectSections(sections,
                 {
                     // 12:00 on Monday 10 March in Auckland (UTC+13).
                     {mondayWeek11, {"next-week"}, utc(2025, 3, 9, 23)},
                     {mondayWeek10,
                      {"tie-logged-first", "tie-logged-second", "wednesday", "tuesday", "monday-just-after-midnight"},
                      utc(2025, 3, 2, 23)},
                 });
  // 200 + 50 + 10 + 20 + 5 = 285, of which 50 is food and 235 has no category. The 300 of the next
  // week brings the recap below to 585 from six decisions; the deleted 999 is in neither sum.
  EXPECT_EQ(sections[1].total, (PeriodTotal<WeekKey>{.key = mondayWeek10,
                                                     .diffCents = Money{285},
                                                     .decisionCount = 5,
                                                     .byCategory = {{"food", Money{50}}, {std::nullopt, Money{235}}}}));
  EXPECT_EQ(HistoryRecap::make(decisions), (HistoryRecap{.weekCount = 2, .decisionCount = 6, .totalKept = Money{585}}));
}

// The user logged under Saturday, then Sunday, then Monday weeks, and now has Monday weeks: each week
// keeps the start it was logged under, and the same seven days under two first weekdays are two weeks.
TEST(HistoryWeeks, AWeekKeepsTheFirstWeekdayItWasLoggedUnder) {
  // A week's first day can lie in the ISO week before the one it is keyed by: Saturday 8 March is
  // in ISO week 10, but the Saturday week of 8–14 March is keyed 11, like the Sunday week of 9–15
  // March and the Monday week of 10–16 March.
  std::vector<Decision> decisions = ledger({
      {.id = "saturday-weeks", .occurredAt = local(aucklandSaturdays, 2025, 3, 8, 9), .calendar = aucklandSaturdays},
      {.id = "sunday-weeks-wednesday",
       .occurredAt = local(aucklandSundays, 2025, 3, 12, 9),
       .calendar = aucklandSundays},
      {.id = "sunday-weeks-saturday",
       .occurredAt = local(aucklandSundays, 2025, 3, 15, 21),
       .calendar = aucklandSundays},
      {.id = "monday-weeks-thursday", .occurredAt = local(aucklandMondays, 2025, 3, 13, 9)},
      // Auckland left daylight saving at 03:00 on Sunday 6 April 2025: the week's midday is at UTC+12.
      {.id = "sunday-weeks-after-the-change",
       .occurredAt = local(aucklandSundays, 2025, 4, 8, 9),
       .calendar = aucklandSundays},
  });
  // Three sections share year and week 11, and their first weekday then orders them downwards: 7,
  // 2, 1. Sorting by start or by latest decision would not give this order, since the Monday week
  // starts last of the three and the Sunday week holds the newest record, of 15 March.
  expectSections(
      HistoryWeeks::sections(decisions, utc(2025, 6, 1), aucklandMondays),
      {
          {{.isoYear = 2025, .isoWeek = 15, .firstWeekday = 1}, {"sunday-weeks-after-the-change"}, utc(2025, 4, 6, 0)},
          {{.isoYear = 2025, .isoWeek = 11, .firstWeekday = 7}, {"saturday-weeks"}, utc(2025, 3, 7, 23)},
          {mondayWeek11, {"monday-weeks-thursday"}, utc(2025, 3, 9, 23)},
          {{.isoYear = 2025, .isoWeek = 11, .firstWeekday = 1},
           {"sunday-weeks-saturday", "sunday-weeks-wednesday"},
           utc(2025, 3, 8, 23)},
      });
  EXPECT_EQ(HistoryRecap::make(decisions).weekCount, 4);
}

// A recurring rule catching up logs several Diffs at one instant; a big week of them keeps ledger
// order among equals.
TEST(HistoryWeeks, EqualInstantsKeepLedgerOrder) {
  const Instant earlier = local(aucklandMondays, 2025, 3, 11, 9);
  const Instant later = local(aucklandMondays, 2025, 3, 12, 9);
  std::vector<Logged> logged;
  std::vector<std::string> laterIds;
  std::vector<std::string> earlierIds;
  // One record in three is a later one, which mixes 20 later with 40 earlier ones. The number
  // matters: implementations of std::sort commonly handle short ranges with an insertion sort,
  // which keeps equals in order, so a small ledger could pass even with an unstable sort.
  for (int index = 0; index < 60; ++index) {
    bool isLater = index % 3 == 0;
    std::string id = std::to_string(index);
    logged.push_back({.id = id, .occurredAt = isLater ? later : earlier});
    (isLater ? laterIds : earlierIds).push_back(id);
  }
  std::vector<std::string> expected = laterIds;
  expected.insert(expected.end(), earlierIds.begin(), earlierIds.end());
  expectSections(HistoryWeeks::sections(ledger(logged), utc(2025, 6, 1), aucklandMondays),
                 {{mondayWeek11, expected, utc(2025, 3, 9, 23)}});
}

// Keys that no calendar wrote: a first weekday that is no weekday counts weeks as the user does, a day
// that cannot be read gives the week no instant but the distant past, and of days that disagree with
// their shared key the latest decision's day decides.
TEST(HistoryWeeks, StoredKeysThatCannotBeReadFallBack) {
  // Restoring takes the keys as given instead of deriving them from a calendar, which is how
  // mismatched keys get into this ledger. The month key is March even for the May records; the
  // expected sections do not depend on it.
  auto restored = [](const char* id, const DayKey& dayKey, const WeekKey& weekKey) {
    return Decision::restoring({.id = id,
                                .occurredAt = PeriodKeys::middayInstant(dayKey, aucklandMondays),
                                .dayKey = dayKey,
                                .weekKey = weekKey,
                                .monthKey = *MonthKey::parse("2025-03"),
                                .baselineCents = Money{100},
                                .actualCents = Money::zero,
                                .diffCents = Money{100}});
  };
  // 9 is outside 1 to 7, so the user's Monday weeks apply: 12 March gives Monday 10 March as the
  // start, while the section's key keeps the 9.
  constexpr WeekKey noWeekday{.isoYear = 2025, .isoWeek = 11, .firstWeekday = 9};
  constexpr WeekKey unreadableDay{.isoYear = 2025, .isoWeek = 12, .firstWeekday = 2};
  // 14 May lies in ISO week 20 but 21 May in week 21. The later record decides, so the section
  // starts on Monday 19 May and not on 12 May, still under key 20.
  constexpr WeekKey disagreeingDays{.isoYear = 2025, .isoWeek = 20, .firstWeekday = 2};
  std::vector<Decision> decisions{
      restored("no-weekday", day("2025-03-12"), noWeekday),
      restored("unreadable-day", DayKey::of({.year = 10000, .month = 1, .day = 1}), unreadableDay),
      restored("later-week", day("2025-05-21"), disagreeingDays),
      restored("earlier-week", day("2025-05-14"), disagreeingDays),
  };
  // The order follows the keys, 20, 12, 11, so a start in the distant past does not push week 12
  // to the end.
  expectSections(HistoryWeeks::sections(decisions, utc(2025, 6, 1), aucklandMondays),
                 {
                     // 12:00 on Monday 19 May in Auckland (UTC+12).
                     {disagreeingDays, {"later-week", "earlier-week"}, utc(2025, 5, 19, 0)},
                     {unreadableDay, {"unreadable-day"}, Instant::distantPast()},
                     {noWeekday, {"no-weekday"}, utc(2025, 3, 9, 23)},
                 });
}

TEST(HistoryWeeks, NothingToListWithoutSurvivingDecisions) {
  // A ledger holding only a deleted decision must give the same as an empty one, with no section
  // left behind for its week.
  const std::vector<Decision> ledgers[] = {
      {},
      ledger({{.id = "deleted", .occurredAt = local(aucklandMondays, 2025, 3, 12, 9), .deleted = true}}),
  };
  for (const std::vector<Decision>& decisions : ledgers) {
    EXPECT_TRUE(HistoryWeeks::sections(decisions, utc(2025, 6, 1), aucklandMondays).empty());
    EXPECT_EQ(HistoryRecap::make(decisions), HistoryRecap::empty);
  }
}

TEST(HistoryRecap, CountsStoredWeeksDiffsAndMoneyKept) {
  struct Case {
    const char* name;
    std::vector<Logged> logged;
    HistoryRecap expected;
  };
  // 10 and 16 March are the first and last day of one Monday week. In the second case the Monday
  // and the Sunday week both contain both days, but their keys differ in the first weekday and
  // count twice. In the third, the deleted record would open a second week, 17–23 March, yet adds
  // no week, count or money.
  const Case cases[] = {
      {"two Diffs in one week",
       {{.id = "a", .occurredAt = local(aucklandMondays, 2025, 3, 10, 9), .diffCents = 500},
        {.id = "b", .occurredAt = local(aucklandMondays, 2025, 3, 16, 21), .diffCents = 300}},
       {.weekCount = 1, .decisionCount = 2, .totalKept = Money{800}}},
      {"one calendar week under two first weekdays",
       {{.id = "a", .occurredAt = local(aucklandMondays, 2025, 3, 11, 9), .diffCents = 500},
        {.id = "b",
         .occurredAt = local(aucklandSundays, 2025, 3, 12, 9),
         .calendar = aucklandSundays,
         .diffCents = 300}},
       {.weekCount = 2, .decisionCount = 2, .totalKept = Money{800}}},
      {"a deleted Diff in a week of its own",
       {{.id = "a", .occurredAt = local(aucklandMondays, 2025, 3, 11, 9), .diffCents = 500},
        {.id = "b", .occurredAt = local(aucklandMondays, 2025, 3, 19, 9), .diffCents = 300, .deleted = true}},
       {.weekCount = 1, .decisionCount = 1, .totalKept = Money{500}}},
  };
  for (const Case& c : cases) EXPECT_EQ(HistoryRecap::make(ledger(c.logged)), c.expected) << c.name;
}

}  // namespace
}  // namespace sparefold
