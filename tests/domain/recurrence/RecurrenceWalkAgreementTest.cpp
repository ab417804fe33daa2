// The occurrence searches jump from candidate day to candidate day; the ledger defines them as
// walks over every day. On thousands of random recurrences and moments both must give exactly the
// same answers.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "sparefold/json/Writer.h"
#include "tests/support/Draws.h"
#include "tests/support/RecurrenceTestSupport.h"
#include "tests/support/RecurrenceWalk.h"

namespace sparefold {
namespace {

using testing::Draws;

// The percent draws run one after another, so a later one replaces an earlier year: a year near
// 9999 can still become a year from 1 to 12. One date in ten is then turned into 29 February of a
// leap year, where yearly and monthly steps have to clamp or skip.
CivilDate drawDay(Draws& draws) {
  std::int64_t year = draws.between(1990, 2040);
  if (draws.percent(3)) year = draws.between(9985, 9999);  // near the last day a key can name
  if (draws.percent(2)) year = draws.between(1, 12);
  if (draws.percent(10)) {
    // Rounds down to a multiple of 4, so 2023 becomes 2020. Years 1 to 3 become 0, which passes
    // the century test because 0 is divisible by 400, and the check for years below 1 then lifts
    // them to 4.
    year -= CivilDate::floorMod(year, 4);  // a leap year, save the century years
    if (year % 100 == 0 && year % 400 != 0) year += 4;
    if (year < 1) year = 4;
    return {.year = year, .month = 2, .day = 29};
  }
  std::int64_t month = draws.between(1, 12);
  std::int64_t length = CivilDate::daysInMonth(year, month);
  // Favours the end of the month, where lengths differ. A drawn 31 is cut to the month's length,
  // so it gives 30 in April and 28 or 29 in February.
  std::int64_t day = draws.percent(40) ? std::min(draws.between(28, 31), length) : draws.between(1, length);
  return {.year = year, .month = month, .day = day};
}

// Each percentage applies to what the lines above let through: 45% of intervals are 1 to 4, about
// 27% are 1 to 30, nearly 3% are exactly the maximum, and the rest spread over the full range.
std::int64_t drawInterval(Draws& draws) {
  if (draws.percent(45)) return draws.between(1, 4);
  if (draws.percent(50)) return draws.between(1, 30);
  if (draws.percent(10)) return Recurrence::maxInterval;
  return draws.between(1, Recurrence::maxInterval);
}

std::vector<std::int64_t> drawWeekdays(Draws& draws) {
  std::vector<std::int64_t> weekdays;
  // Eight draws from seven weekdays must repeat at least one, and zero draws give the empty list.
  std::int64_t count = draws.between(0, 8);
  for (std::int64_t index = 0; index < count; ++index) weekdays.push_back(draws.between(1, 7));
  return weekdays;  // empty, unsorted and repeated lists are normalised by the recurrence
}

std::optional<RecurrenceMonthlyMode> drawMonthlyMode(Draws& draws) {
  // Of ten equally likely kinds, 1 leaves the mode unset, 2 to 5 give a day of the month and 6 to
  // 10 an nth weekday.
  std::int64_t kind = draws.between(1, 10);
  if (kind == 1) return std::nullopt;
  if (kind <= 5) {
    return RecurrenceMonthlyMode::dayOfMonth(draws.percent(50) ? draws.between(28, 31) : draws.between(1, 31));
  }
  std::int64_t n = draws.between(0, 4);
  return RecurrenceMonthlyMode::nthWeekday(n == 0 ? RecurrenceMonthlyMode::last : n, draws.between(1, 7));
}

RecurrenceEnd drawEnd(Draws& draws, const CivilDate& start) {
  if (draws.percent(40)) return RecurrenceEnd::never();
  // A negative offset puts the end before the start, so recurrences whose end has already passed
  // are compared too. The cap below keeps a late start plus a long offset from passing 9999-12-31.
  std::int64_t offset = draws.percent(70) ? draws.between(-30, 800) : draws.between(-30, 40000);
  std::int64_t lastKeyDay = CivilDate{.year = 9999, .month = 12, .day = 31}.epochDay();
  return RecurrenceEnd::onDate(DayKey::of(CivilDate::fromEpochDay(std::min(start.epochDay() + offset, lastKeyDay))));
}

Recurrence drawRecurrence(Draws& draws) {
  CivilDate start = drawDay(draws);
  auto frequency = allCases<RecurrenceFrequency>[static_cast<std::size_t>(draws.between(0, 3))];
  std::int64_t interval = drawInterval(draws);
  // Weekdays are drawn for weekly recurrences alone, and the mode below for monthly ones alone;
  // other frequencies get an empty list and no mode.
  std::vector<std::int64_t> weekdays =
      frequency == RecurrenceFrequency::weekly ? drawWeekdays(draws) : std::vector<std::int64_t>{};
  auto mode = frequency == RecurrenceFrequency::monthly ? drawMonthlyMode(draws) : std::nullopt;
  // One time in five the minute is the first or last of the day, where a step of one minute meets
  // the day boundary.
  std::int64_t minutes = draws.percent(20) ? (draws.percent(50) ? 0 : 1439) : draws.between(0, 1439);
  return testing::made({.frequency = frequency,
                        .interval = interval,
                        .weekdays = std::move(weekdays),
                        .monthlyMode = mode,
                        .startDate = DayKey::of(start),
                        .timeOfDayMinutes = minutes,
                        .end = drawEnd(draws, start)});
}

// A moment around the recurrence: often on an occurrence day at the occurrence's own minute, so
// that "strictly later" and "not later" are tested on their edges.
RecurrenceMoment drawMoment(Draws& draws, const Recurrence& recurrence) {
  const std::int64_t firstKeyDay = CivilDate{.year = 1, .month = 1, .day = 1}.epochDay();
  const std::int64_t lastKeyDay = CivilDate{.year = 9999, .month = 12, .day = 31}.epochDay();
  std::int64_t start = testing::epochDayOf(recurrence.startDate());
  std::int64_t day = start + (draws.percent(80) ? draws.between(-60, 1500) : draws.between(-3000, 60000));
  if (draws.percent(30)) {
    // The search under test merely picks the day to look at here. Its answers are still compared
    // with the walk, so a wrong one cannot hide itself.
    auto occurrence = recurrence.nextOccurrence({.day = DayKey::of(CivilDate::fromEpochDay(day)), .minutes = 0});
    if (occurrence) day = testing::epochDayOf(occurrence->day);
  }
  day = std::clamp(day, firstKeyDay, lastKeyDay);
  std::int64_t minutes = recurrence.timeOfDayMinutes();
  // Half the moments keep the occurrence's own minute, a quarter move by at most one minute and a
  // quarter take any minute. The clamp below turns 1439 + 1 back into 1439 and 0 - 1 into 0.
  if (draws.percent(50)) minutes = draws.percent(50) ? minutes + draws.between(-1, 1) : draws.between(0, 1439);
  return {.day = DayKey::of(CivilDate::fromEpochDay(day)), .minutes = std::clamp<std::int64_t>(minutes, 0, 1439)};
}

std::optional<std::int64_t> drawNotBefore(Draws& draws, const RecurrenceMoment& atOrBefore) {
  if (draws.percent(40)) return std::nullopt;
  // Subtracting a draw of -2 puts the lower bound two days after the moment, which makes the
  // window empty. The bound is a plain day number, so it may lie before year 1 without needing a
  // key.
  return testing::epochDayOf(atOrBefore.day) - (draws.percent(80) ? draws.between(-2, 400) : draws.between(0, 400000));
}

TEST(RecurrenceSearches, AgreeWithTheDayWalks) {
  // One generator feeds the whole loop, so adding, removing or reordering a draw anywhere above
  // changes every case after it.
  Draws draws(0x5EA5C0FFEE2024ULL);
  const int recurrences = 4000;
  for (int index = 0; index < recurrences; ++index) {
    Recurrence recurrence = drawRecurrence(draws);
    SCOPED_TRACE(json::encode(recurrence).value());

    RecurrenceMoment after = drawMoment(draws, recurrence);
    ASSERT_EQ(testing::keyOf(recurrence.nextOccurrence(after)),
              testing::keyOf(testing::walkNextOccurrence(recurrence, after)))
        << "next after " << after.key();

    RecurrenceMoment atOrBefore = drawMoment(draws, recurrence);
    auto notBefore = drawNotBefore(draws, atOrBefore);
    ASSERT_EQ(testing::keyOf(recurrence.latestOccurrence(atOrBefore, notBefore)),
              testing::keyOf(testing::walkLatestOccurrence(recurrence, atOrBefore, notBefore)))
        << "latest at or before " << atOrBefore.key() << " not before day " << notBefore.value_or(-999999);

    RecurrenceMoment from = drawMoment(draws, recurrence);
    // The last day may fall up to five days before the first, so reversed ranges are compared as
    // well.
    auto through =
        DayKey::of(CivilDate::fromEpochDay(std::min(testing::epochDayOf(from.day) + draws.between(-5, 1200),
                                                    CivilDate{.year = 9999, .month = 12, .day = 31}.epochDay())));
    // Limits of -1 and 0 are drawn on purpose: search and walk must also agree when no positive
    // number of results is asked for.
    std::int64_t limit = draws.between(-1, 40);
    ASSERT_EQ(testing::keysOf(recurrence.occurrences(from.day, through, limit)),
              testing::keysOf(testing::walkOccurrences(recurrence, from.day, through, limit)))
        << "occurrences " << from.day.value() << " through " << through.value() << " limit " << limit;
  }
}

}  // namespace
}  // namespace sparefold
