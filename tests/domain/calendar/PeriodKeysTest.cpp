/*
 * Checks that instants turn into day, week and month keys on the user's local calendar, and that
 * keys turn back into instants. Most tests walk a table of dates or instants with expected
 * results, and build the calendar for each row from a zone name and, where weeks matter, a first
 * weekday. Dates that have to go through weekKey are first placed at local midday with
 * middayInstant, so the week tests lean on that function too. The later tests cover what happens
 * outside the ordinary range: unreadable keys, absurd instants, skipped and repeated local times,
 * and the ends of 64-bit time.
 */
#include "sparefold/calendar/PeriodKeys.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "tests/support/CalendarTestSupport.h"

namespace sparefold {
namespace {

using testing::calendar;
using testing::day;
using testing::utc;

// Both keys must come from the local date, never from the UTC date. At 03:30 UTC on 1 April it is
// still 20:30 on 31 March in Los Angeles, so the day and the month key both stay in March. The
// last two rows fix the zero point: Instant{0} is midnight UTC on 1 January 2001. Half a second
// earlier belongs to the day before, so fractions must round down, not toward zero.
TEST(PeriodKeys, KeysFollowTheUsersTimeZone) {
  struct Case {
    Instant instant;
    const char* zone;
    const char* dayKey;
    const char* monthKey;
  };
  const Case cases[] = {
      // 22:30 UTC on 31 March is already 1 April east of UTC, and still 31 March west of it.
      {utc(2025, 3, 31, 22, 30), "Europe/Berlin", "2025-04-01", "2025-04"},
      {utc(2025, 3, 31, 22, 30), "UTC", "2025-03-31", "2025-03"},
      {utc(2025, 3, 31, 22, 30), "America/Los_Angeles", "2025-03-31", "2025-03"},
      {utc(2025, 4, 1, 3, 30), "America/Los_Angeles", "2025-03-31", "2025-03"},
      {utc(2025, 4, 1, 3, 30), "UTC", "2025-04-01", "2025-04"},
      // Just after local midnight: the new day, while UTC is still on the previous one.
      {utc(2024, 12, 31, 15, 0, 1), "Asia/Tokyo", "2025-01-01", "2025-01"},
      {utc(2024, 12, 31, 10, 30), "Pacific/Kiritimati", "2025-01-01", "2025-01"},
      {utc(2025, 1, 1, 9, 59, 59), "Pacific/Honolulu", "2024-12-31", "2024-12"},
      {Instant{-0.5}, "UTC", "2000-12-31", "2000-12"},
      {Instant{0}, "UTC", "2001-01-01", "2001-01"},
  };
  for (const Case& c : cases) {
    UserCalendar inZone = calendar(c.zone);
    EXPECT_EQ(PeriodKeys::dayKey(c.instant, inZone).value(), c.dayKey) << c.zone;
    EXPECT_EQ(PeriodKeys::monthKey(c.instant, inZone).value(), c.monthKey) << c.zone;
  }
}

// Week 1 is the week that holds 1 January, whichever weekday weeks start on, so the last days of
// December can carry the next year's number. With Tuesday weeks, 1 January 2024 is a Monday and
// closes week 1. Week 2 then starts on 2 January and week 53 on 24 December, which is why 29
// December 2024 is in week 53 and 31 December is already in week 1 of 2025.
TEST(PeriodKeys, WeekKeysAroundTheYearEnd) {
  struct Case {
    const char* date;
    Weekday firstWeekday;
    std::int64_t isoYear;
    std::int64_t isoWeek;
  };
  const Case cases[] = {
      // Monday weeks: 26 Dec 2022 – 1 Jan 2023 is 2023's week 1 (ISO 8601 would say 2022 week 52).
      {"2022-12-25", Weekday::monday, 2022, 52},
      {"2022-12-26", Weekday::monday, 2023, 1},
      {"2023-01-01", Weekday::monday, 2023, 1},
      {"2023-01-02", Weekday::monday, 2023, 2},
      // Sunday weeks: 25–31 Dec 2022 is 2022's week 53; 1 Jan 2023 starts week 1.
      {"2022-12-24", Weekday::sunday, 2022, 52},
      {"2022-12-25", Weekday::sunday, 2022, 53},
      {"2022-12-31", Weekday::sunday, 2022, 53},
      {"2023-01-01", Weekday::sunday, 2023, 1},
      // Saturday weeks: Saturday 31 Dec 2022 starts 2023's week 1.
      {"2022-12-30", Weekday::saturday, 2022, 52},
      {"2022-12-31", Weekday::saturday, 2023, 1},
      {"2023-01-06", Weekday::saturday, 2023, 1},
      {"2023-01-07", Weekday::saturday, 2023, 2},
      {"2024-12-29", Weekday::tuesday, 2024, 53},
      {"2024-12-31", Weekday::tuesday, 2025, 1},
      {"2020-12-31", Weekday::wednesday, 2021, 1},
      {"2021-01-01", Weekday::thursday, 2021, 1},
      {"2025-12-26", Weekday::friday, 2026, 1},
      {"2025-12-25", Weekday::friday, 2025, 52},
  };
  for (const Case& c : cases) {
    UserCalendar inUtc = calendar("UTC", c.firstWeekday);
    // weekKey takes an instant, so the date is first placed at midday of the same calendar. Using
    // one calendar for both calls keeps the round trip on the same local day.
    WeekKey key = PeriodKeys::weekKey(PeriodKeys::middayInstant(day(c.date), inUtc), inUtc);
    // The first weekday is part of the expected key, so equal year and week numbers under
    // different week starts make different keys.
    EXPECT_EQ(key, (WeekKey{.isoYear = c.isoYear, .isoWeek = c.isoWeek, .firstWeekday = rawValue(c.firstWeekday)}))
        << c.date << " first weekday " << rawValue(c.firstWeekday) << ": " << key.description();
  }
}

// Over whole decades and every first weekday: 1 January is always week 1 of its own year, each week
// holds seven days and the next one is numbered one higher or starts the next year, and a year has
// 52 or 53 weeks.
TEST(PeriodKeys, WeekNumberingHoldsForEveryFirstWeekday) {
  for (Weekday firstWeekday : allWeekdays) {
    UserCalendar inUtc = calendar("UTC", firstWeekday);
    auto weekOf = [&](const DayKey& key) { return PeriodKeys::weekKey(PeriodKeys::middayInstant(key, inUtc), inUtc); };
    // The walk starts on the first day of a week. Starting mid-week would make the first count of
    // days come out below seven and fail the check at the first boundary.
    DayKey current = PeriodKeys::startOfWeek(day("2019-12-01"), inUtc);
    WeekKey week = weekOf(current);
    int daysInWeek = 0;
    // Comparing the texts works as comparing dates because the keys are zero-padded with the year
    // first.
    while (current.value() < "2031-01-31") {
      DayKey next = PeriodKeys::addingDays(1, current);
      WeekKey nextWeek = weekOf(next);
      // The day is counted before the boundary check, so when the next day opens a new week,
      // daysInWeek holds the full length of the week that ends with current.
      ++daysInWeek;
      // Checked on the day itself and not at a week boundary, because 1 January usually falls in
      // the middle of a week that began in December.
      if (next.value().ends_with("-01-01")) {
        ASSERT_EQ(nextWeek.isoWeek, 1) << next.value();
        ASSERT_EQ(nextWeek.isoYear, next.components()->year) << next.value();
      }
      // A changed key must coincide with the calendar's own week start. The seven-day count, the
      // zero offset of the new day and the numbering have to agree, so an error in either weekKey
      // or dayOffset shows here.
      if (nextWeek != week) {
        ASSERT_EQ(daysInWeek, 7) << current.value();
        ASSERT_EQ(PeriodKeys::dayOffset(next, inUtc), 0) << next.value();
        bool following = nextWeek.isoYear == week.isoYear && nextWeek.isoWeek == week.isoWeek + 1;
        bool newYear =
            nextWeek.isoYear == week.isoYear + 1 && nextWeek.isoWeek == 1 && (week.isoWeek == 52 || week.isoWeek == 53);
        ASSERT_TRUE(following || newYear) << week.description() << " then " << nextWeek.description();
        daysInWeek = 0;
      }
      current = next;
      week = nextWeek;
    }
  }
}

// Weekday numbers run from 1 for Sunday to 7 for Saturday and do not depend on the calendar.
// dayOffset counts the days since the calendar's week began, and startOfWeek goes back by that
// many. Sunday 9 March 2025 has offset 6 in Monday weeks, which leads to 3 March. Thursday 2
// January 2025 has offset 5 in Saturday weeks, which leads back over the year end to 28 December.
TEST(PeriodKeys, WeekdayOffsetAndStartOfWeek) {
  UserCalendar sundayWeeks = calendar("UTC", Weekday::sunday);
  UserCalendar mondayWeeks = calendar("UTC", Weekday::monday);
  DayKey sunday = day("2025-03-09");
  DayKey monday = day("2025-03-10");
  EXPECT_EQ(PeriodKeys::weekdayNumber(sunday), 1);
  EXPECT_EQ(PeriodKeys::weekdayNumber(day("2025-03-15")), 7);
  EXPECT_EQ(PeriodKeys::dayOffset(sunday, sundayWeeks), 0);
  EXPECT_EQ(PeriodKeys::dayOffset(sunday, mondayWeeks), 6);
  EXPECT_EQ(PeriodKeys::startOfWeek(monday, mondayWeeks), monday);
  EXPECT_EQ(PeriodKeys::startOfWeek(sunday, mondayWeeks).value(), "2025-03-03");
  EXPECT_EQ(PeriodKeys::startOfWeek(day("2025-01-02"), calendar("UTC", Weekday::saturday)).value(), "2024-12-28");
}

// Adding months keeps the day of the month and cuts it to the last day of a shorter month: 31
// January 2024 plus one month is 29 February. Moving back 25 months from January 2024 crosses two
// years and lands in December 2021. The INT64 rows require that huge steps are caught before the
// arithmetic overflows, and the key then comes back unchanged.
TEST(PeriodKeys, AddsDaysAndMonthsOnTheCivilDate) {
  struct Case {
    const char* from;
    std::int64_t days;
    std::int64_t months;
    const char* expected;
  };
  const Case cases[] = {
      {"2025-01-01", -1, 0, "2024-12-31"},
      {"2024-02-28", 1, 0, "2024-02-29"},
      {"2024-02-28", 366, 0, "2025-02-28"},
      {"2024-01-31", 0, 1, "2024-02-29"},
      {"2024-03-31", 0, -1, "2024-02-29"},
      {"2023-03-31", 0, 1, "2023-04-30"},
      {"2023-01-31", 0, 13, "2024-02-29"},
      {"2024-12-15", 0, -12, "2023-12-15"},
      {"2024-01-15", 0, -25, "2021-12-15"},
      // Results outside the years 1–9999 leave the key as it was.
      {"9999-12-31", 1, 0, "9999-12-31"},
      {"0001-01-01", -1, 0, "0001-01-01"},
      {"9999-12-15", 0, 1, "9999-12-15"},
      {"0001-01-15", 0, -1, "0001-01-15"},
      {"2025-06-01", INT64_MAX, 0, "2025-06-01"},
      {"2025-06-01", INT64_MIN, 0, "2025-06-01"},
      {"2025-06-01", 0, INT64_MAX, "2025-06-01"},
      {"2025-06-01", 0, INT64_MIN, "2025-06-01"},
  };
  for (const Case& c : cases) {
    // Each row moves by days or by months, not both: a month count other than zero selects
    // addingMonths, and otherwise the day count is used.
    DayKey moved =
        c.months != 0 ? PeriodKeys::addingMonths(c.months, day(c.from)) : PeriodKeys::addingDays(c.days, day(c.from));
    EXPECT_EQ(moved.value(), c.expected) << c.from << " +" << c.days << "d +" << c.months << "m";
  }
}

// The result is signed and counts from the first argument to the second. From 28 February to 1
// March 2024 it is 2 because 29 February lies between. The last row spans the whole range of
// readable keys.
TEST(PeriodKeys, CountsDaysBetween) {
  EXPECT_EQ(PeriodKeys::daysBetween(day("2024-02-28"), day("2024-03-01")), 2);
  EXPECT_EQ(PeriodKeys::daysBetween(day("2024-03-01"), day("2024-02-28")), -2);
  EXPECT_EQ(PeriodKeys::daysBetween(day("0001-01-01"), day("9999-12-31")), 3652058);
}

// None of these functions reports an error for a key that does not parse, so callers see an
// ordinary-looking value. The weekday falls back to 1, Sunday, and the offset follows from it:
// Sunday is day 6 of a Monday week. A result of 0 from daysBetween can therefore mean an
// unreadable key as well as two equal days.
TEST(PeriodKeys, UnreadableKeysGiveTheFallbacks) {
  // Only an absurd instant can make such a key: year 33658 does not fit the key form.
  UserCalendar inUtc = calendar("UTC");
  DayKey unreadable = PeriodKeys::dayKey(Instant{1e12}, inUtc);
  // The remaining checks mean nothing if this key can be read, so the test stops here in that
  // case.
  ASSERT_FALSE(DayKey::parse(unreadable.value()).has_value()) << unreadable.value();
  EXPECT_EQ(PeriodKeys::weekdayNumber(unreadable), 1);
  EXPECT_EQ(PeriodKeys::dayOffset(unreadable, calendar("UTC", Weekday::monday)), 6);
  EXPECT_EQ(PeriodKeys::addingDays(3, unreadable), unreadable);
  EXPECT_EQ(PeriodKeys::addingMonths(3, unreadable), unreadable);
  EXPECT_EQ(PeriodKeys::startOfWeek(unreadable, inUtc), unreadable);
  EXPECT_EQ(PeriodKeys::daysBetween(unreadable, day("2025-01-01")), 0);
  EXPECT_EQ(PeriodKeys::middayInstant(unreadable, inUtc), Instant::distantPast());
  EXPECT_EQ(PeriodKeys::instant({.of = unreadable, .hour = 8, .minute = 0, .calendar = inUtc}), Instant::distantPast());
}

// Converting a double that is too large, infinite or NaN to an integer is undefined in C++, so
// such values have to be handled before any conversion. Day and month keys show the result by
// failing to parse. A week key has numbers instead of text, so its year is required to lie outside
// 1 to 9999.
TEST(PeriodKeys, InstantsBeyondEveryCalendarGiveUnreadableKeysWithoutFailing) {
  UserCalendar inUtc = calendar("UTC", Weekday::monday);
  for (double seconds :
       {1e300, -1e300, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
    Instant absurd{seconds};
    EXPECT_FALSE(DayKey::parse(PeriodKeys::dayKey(absurd, inUtc).value()).has_value()) << seconds;
    EXPECT_FALSE(MonthKey::parse(PeriodKeys::monthKey(absurd, inUtc).value()).has_value()) << seconds;
    WeekKey week = PeriodKeys::weekKey(absurd, inUtc);
    EXPECT_TRUE(week.isoYear > 9999 || week.isoYear < 1) << seconds << " " << week.description();
  }
}

// The local time is fixed and the UTC offset varies with the date. Midday in Berlin is 11:00 UTC
// on 29 March 2025 and 10:00 UTC one day later. On that second day 02:30 does not exist, and the
// answer is 01:00 UTC, the moment the clocks show 03:00. In autumn 02:30 happens twice, and the
// summer-time one, 00:30 UTC, is taken.
TEST(PeriodKeys, LocalInstantsKeepTheWallClockAcrossDaylightSaving) {
  struct Case {
    const char* zone;
    const char* date;
    std::int64_t hour;
    std::int64_t minute;
    Instant expected;
  };
  const Case cases[] = {
      // Midday is 12:00 local on the days the clocks change, on either side of UTC.
      {"Europe/Berlin", "2025-03-29", 12, 0, utc(2025, 3, 29, 11)},
      {"Europe/Berlin", "2025-03-30", 12, 0, utc(2025, 3, 30, 10)},
      {"Europe/Berlin", "2025-10-26", 12, 0, utc(2025, 10, 26, 11)},
      {"America/New_York", "2025-03-09", 12, 0, utc(2025, 3, 9, 16)},
      {"America/New_York", "2025-11-02", 12, 0, utc(2025, 11, 2, 17)},
      {"Australia/Sydney", "2025-04-06", 12, 0, utc(2025, 4, 6, 2)},
      {"Asia/Kolkata", "2025-06-01", 12, 0, utc(2025, 6, 1, 6, 30)},
      // A time the spring change skips becomes the first instant after the gap.
      {"Europe/Berlin", "2025-03-30", 2, 30, utc(2025, 3, 30, 1)},
      {"America/New_York", "2025-03-09", 2, 0, utc(2025, 3, 9, 7)},
      // A time the autumn change repeats is its first occurrence.
      {"Europe/Berlin", "2025-10-26", 2, 30, utc(2025, 10, 26, 0, 30)},
      {"America/New_York", "2025-11-02", 1, 30, utc(2025, 11, 2, 5, 30)},
      // Samoa skipped 30 December 2011 entirely.
      {"Pacific/Apia", "2011-12-30", 12, 0, utc(2011, 12, 30, 10)},
      // Daylight saving still applies decades ahead.
      {"Europe/Berlin", "2045-07-01", 0, 0, utc(2045, 6, 30, 22)},
  };
  for (const Case& c : cases) {
    UserCalendar inZone = calendar(c.zone);
    EXPECT_EQ(PeriodKeys::instant({.of = day(c.date), .hour = c.hour, .minute = c.minute, .calendar = inZone}),
              c.expected)
        << c.zone << " " << c.date << " " << c.hour << ":" << c.minute;
    // Rows at 12:00 also check that middayInstant agrees with instant for the same date and zone.
    if (c.hour == 12 && c.minute == 0) {
      EXPECT_EQ(PeriodKeys::middayInstant(day(c.date), inZone), c.expected) << c.zone << " " << c.date;
    }
  }
}

// An unknown zone name gives an empty result, not a fallback zone. Calendars are equal when zone
// and first weekday both match. Berlin and Paris keep the same clock today and still count as
// different.
TEST(UserCalendar, KnowsZonesByName) {
  EXPECT_TRUE(UserCalendar::inZone("America/Ciudad_Juarez", Weekday::monday).has_value());
  EXPECT_FALSE(UserCalendar::inZone("Mars/Olympus_Mons", Weekday::monday).has_value());
  EXPECT_EQ(calendar("Europe/Berlin", Weekday::monday), calendar("Europe/Berlin", Weekday::monday));
  EXPECT_NE(calendar("Europe/Berlin", Weekday::monday), calendar("Europe/Berlin", Weekday::sunday));
  EXPECT_NE(calendar("Europe/Berlin"), calendar("Europe/Paris"));
}

// Instants count from 2001 while the limit is a signed 64-bit count of seconds from 1970. Second
// 07 in the year 292277026596 is 2^63 − 1 seconds after 1970 and is still placed; one second later
// is refused. In the other direction, 9.3e18 is already past 2^63, about 9.22e18, so no civil time
// comes back.
TEST(UserCalendar, PlacesInstantsUpToTwoToTheSixtyThirdSecondAfter1970) {
  UserCalendar inUtc = calendar("UTC");
  EXPECT_EQ(inUtc.civilSecond(Instant{0}), absl::CivilSecond(2001, 1, 1, 0, 0, 0));
  EXPECT_TRUE(inUtc.instant(absl::CivilSecond(292'277'026'596, 12, 4, 15, 30, 7)).has_value());
  EXPECT_FALSE(inUtc.instant(absl::CivilSecond(292'277'026'596, 12, 4, 15, 30, 8)).has_value());
  for (double seconds : {9.3e18, -9.3e18, 1e300, -1e300}) {
    EXPECT_FALSE(inUtc.civilSecond(Instant{seconds}).has_value()) << seconds;
  }
}

}  // namespace
}  // namespace sparefold
