/*
 * Checks the calendar's value types: the text and JSON forms of day, month and week keys, the time
 * of day, the weekday numbers, and the conversion between civil dates and days counted from
 * 1970-01-01. A recurring theme is where values are checked. Day keys, month keys and weekdays are
 * refused when they are out of range, in JSON too, while week keys and times of day are decoded
 * from JSON with whatever numbers they hold.
 */
#include <gtest/gtest.h>

#include <string>

#include "sparefold/calendar/CivilDate.h"
#include "sparefold/calendar/DayKey.h"
#include "sparefold/calendar/MonthKey.h"
#include "sparefold/calendar/TimeOfDay.h"
#include "sparefold/calendar/WeekKey.h"
#include "sparefold/calendar/Weekday.h"
#include "sparefold/json/Parser.h"
#include "sparefold/json/Writer.h"
#include "tests/support/CalendarTestSupport.h"

namespace sparefold {
namespace {

TEST(DayKey, AcceptsOnlyRealDatesInTheFixedForm) {
  // A leap day and both ends of the range, the years 1 and 9999. value() must give back the very
  // text that was parsed.
  for (const char* valid : {"2024-02-29", "0001-01-01", "9999-12-31", "2025-03-07"}) {
    auto key = DayKey::parse(valid);
    ASSERT_TRUE(key.has_value()) << valid;
    EXPECT_EQ(key->value(), valid);
  }
  // Some of these name no real day: 2023 has no 29 February and April ends on the 30th. Others
  // have the wrong shape, and several would pass a lenient number parser, such as "+024" for a
  // year or a one-digit month. The last is written in full-width digits, which are not ASCII.
  for (const char* invalid :
       {"2023-02-29", "2024-04-31", "2024-13-01", "2024-00-10", "2024-01-00", "0000-01-01", "2024-1-05", "2024-01-5",
        "2024/01/05", "2024-01-05-1", "", "-2024-01-05", "+024-01-05", "2024-+1-05", " 2024-01-05", "2024-01-05 ",
        "2024--01-05", "20240105", "２０２４-01-05"}) {
    EXPECT_FALSE(DayKey::parse(invalid).has_value()) << invalid;
  }
}

TEST(DayKey, OrdersByDate) {
  EXPECT_LT(*DayKey::parse("2024-12-31"), *DayKey::parse("2025-01-01"));
  // Years are padded to four digits, so 0999 comes before 1000 by text and by date alike.
  EXPECT_LT(*DayKey::parse("0999-01-01"), *DayKey::parse("1000-01-01"));
}

TEST(MonthKey, AcceptsOnlyYearAndMonthInTheFixedForm) {
  for (const char* valid : {"2024-12", "0001-01", "9999-12"}) EXPECT_TRUE(MonthKey::parse(valid).has_value()) << valid;
  for (const char* invalid : {"2024-13", "24-01", "2024-1", "2024-00", "0000-05", "2024-12-01", "2024", ""}) {
    EXPECT_FALSE(MonthKey::parse(invalid).has_value()) << invalid;
  }
}

TEST(PeriodKeyJson, KeysAreBareStringsAndBadOnesFailWithTheirText) {
  EXPECT_EQ(json::encode(*DayKey::parse("2025-03-07")), R"("2025-03-07")");
  EXPECT_EQ(json::decode<DayKey>(R"("2024-02-29")"), *DayKey::parse("2024-02-29"));
  EXPECT_EQ(json::decode<MonthKey>(R"("2024-02")"), *MonthKey::parse("2024-02"));

  auto badDay = json::decode<DayKey>(R"("2023-02-30")");
  ASSERT_FALSE(badDay.has_value());
  EXPECT_EQ(badDay.error().description, "Invalid DayKey value: \"2023-02-30\"");
  auto badMonth = json::decode<MonthKey>(R"("2024-13")");
  ASSERT_FALSE(badMonth.has_value());
  EXPECT_EQ(badMonth.error().description, "Invalid MonthKey value: \"2024-13\"");
  // A value of the wrong JSON type is reported as such, before any attempt to read it as a day.
  EXPECT_EQ(json::decode<DayKey>("20250307").error().description, "Expected a string but found a number");
}

TEST(WeekKey, TextFormAndJson) {
  // The week is padded to two digits and the year to four, and the first weekday comes last: week
  // 7 becomes W07 and the year 33 becomes 0033.
  WeekKey key{.isoYear = 2025, .isoWeek = 7, .firstWeekday = 2};
  EXPECT_EQ(key.description(), "2025-W07-2");
  EXPECT_EQ(WeekKey({.isoYear = 33, .isoWeek = 53, .firstWeekday = 1}).description(), "0033-W53-1");
  EXPECT_EQ(json::encode(key), R"({"isoYear":2025,"isoWeek":7,"firstWeekday":2})");
  // Stored week keys are taken as they are, whatever their numbers.
  EXPECT_EQ(json::decode<WeekKey>(R"({"firstWeekday":9,"isoWeek":0,"isoYear":-4})"),
            (WeekKey{.isoYear = -4, .isoWeek = 0, .firstWeekday = 9}));
  // The numbers aren't checked, but all three members must be there.
  EXPECT_FALSE(json::decode<WeekKey>(R"({"isoYear":2025,"isoWeek":7})").has_value());
}

TEST(WeekKey, OrdersByYearThenWeekThenFirstWeekday) {
  // The year decides before the rest: the first key has the higher week and the higher first
  // weekday and still sorts before the second.
  WeekKey a{.isoYear = 2024, .isoWeek = 53, .firstWeekday = 7};
  WeekKey b{.isoYear = 2025, .isoWeek = 1, .firstWeekday = 1};
  WeekKey c{.isoYear = 2025, .isoWeek = 1, .firstWeekday = 2};
  EXPECT_LT(a, b);
  EXPECT_LT(b, c);
  EXPECT_NE(b, c) << "the same week under two first weekdays is two keys";
}

TEST(TimeOfDay, ChecksRangesOnlyWhenMade) {
  EXPECT_EQ(TimeOfDay::make(23, 59), (TimeOfDay{.hour = 23, .minute = 59}));
  EXPECT_EQ(TimeOfDay::make(0, 0), (TimeOfDay{.hour = 0, .minute = 0}));
  // Each pair is one step outside the range of 0 to 23 hours and 0 to 59 minutes.
  for (auto [hour, minute] : {std::pair{24, 0}, {-1, 0}, {0, 60}, {0, -1}}) {
    EXPECT_FALSE(TimeOfDay::make(hour, minute).has_value()) << hour << ":" << minute;
  }
  EXPECT_EQ(json::encode(TimeOfDay{.hour = 7, .minute = 5}), R"({"hour":7,"minute":5})");
  // Decoding skips the check that make() does, so code that takes a stored time can't assume that
  // it is in range.
  EXPECT_EQ(json::decode<TimeOfDay>(R"({"hour":99,"minute":-3})"), (TimeOfDay{.hour = 99, .minute = -3}));
}

TEST(Weekday, NumbersOneToSeven) {
  EXPECT_EQ(makeWeekday(1), Weekday::sunday);
  EXPECT_EQ(makeWeekday(7), Weekday::saturday);
  EXPECT_FALSE(makeWeekday(0).has_value());
  EXPECT_FALSE(makeWeekday(8).has_value());
  EXPECT_EQ(allWeekdays.front(), Weekday::sunday);
  EXPECT_EQ(json::encode(Weekday::monday), "2");
  EXPECT_EQ(json::decode<Weekday>("7"), Weekday::saturday);
  // Unlike a time of day, a weekday is checked when decoded, as it has to be one of the seven.
  EXPECT_EQ(json::decode<Weekday>("8").error().description, "Invalid Weekday value: 8");
}

TEST(CivilDate, ConvertsEpochDaysBothWays) {
  struct Case {
    std::int64_t epochDay;
    CivilDate date;
  };
  // The cases include the day before the epoch, the leap day of 2000, the step from 29 February to
  // 1 March 2024, and 1 March of the year 0, which lies 306 days before 0001-01-01.
  const Case cases[] = {
      {0, {1970, 1, 1}},      {-1, {1969, 12, 31}},      {11016, {2000, 2, 29}},
      {-719162, {1, 1, 1}},   {2932896, {9999, 12, 31}}, {-719468, {0, 3, 1}},
      {19782, {2024, 2, 29}}, {19783, {2024, 3, 1}},     {-141427, {1582, 10, 15}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CivilDate::fromEpochDay(c.epochDay), c.date) << c.epochDay;
    EXPECT_EQ(c.date.epochDay(), c.epochDay) << c.epochDay;
  }
}

TEST(CivilDate, EveryDayOfFourCenturiesFollowsTheLastAndTheWeekdaysTurn) {
  // 400 Gregorian years have 146097 days, after which the calendar repeats. The loop runs one such
  // span on each side of 1970-01-01, from 1570-01-01 to 2369-12-31, and starts from the day before
  // so that the first date has something to follow.
  CivilDate previous = CivilDate::fromEpochDay(-146097 - 1);
  for (std::int64_t epochDay = -146097; epochDay < 146097; ++epochDay) {
    CivilDate date = CivilDate::fromEpochDay(epochDay);
    bool nextDayInMonth = date.year == previous.year && date.month == previous.month && date.day == previous.day + 1;
    // The only other way forward is to the 1st, and only from the last day of the previous month,
    // as from 2024-02-29 to 2024-03-01. December goes on to January of the next year.
    bool firstOfNextMonth = date.day == 1 && previous.day == CivilDate::daysInMonth(previous.year, previous.month) &&
                            (date.month == previous.month + 1 || (date.month == 1 && date.year == previous.year + 1));
    ASSERT_TRUE(nextDayInMonth || firstOfNextMonth) << epochDay;
    ASSERT_EQ(date.epochDay(), epochDay);
    previous = date;
  }
  EXPECT_EQ(CivilDate::weekdayNumber(0), 5) << "1970-01-01 was a Thursday";
  // The remainder operator of C++ gives -1 here. Floor modulo stays within 0 to 6 for days before
  // 1970 as well.
  EXPECT_EQ(CivilDate::floorMod(-1, 7), 6);
  EXPECT_EQ(CivilDate::floorMod(15, 7), 1);
}

}  // namespace
}  // namespace sparefold
