// Which days a recurrence falls on, and the searches for its occurrences.
//
// Every query is defined as a walk over days, one `matches` at a time. The searches here give the
// same answers without visiting every day: each rule knows its next and previous candidate day
// directly (the next day of the same interval step, the target day of the next active month or
// year), so a yearly rule every 999 years costs a few date conversions instead of 365 000 checks.

#include <algorithm>
#include <limits>
#include <ranges>
#include <utility>

#include "sparefold/recurrence/Recurrence.h"

namespace sparefold {
namespace {

std::int64_t monthsBetween(const CivilDate& from, const CivilDate& to) { return to.monthIndex() - from.monthIndex(); }

// A month of the calendar, with the epoch day of its first day.
struct CalendarMonth {
  std::int64_t year;
  std::int64_t month;
  std::int64_t firstEpochDay;

  static CalendarMonth holding(std::int64_t epochDay, const CivilDate& date) {
    return {.year = date.year, .month = date.month, .firstEpochDay = epochDay - (date.day - 1)};
  }
  static CalendarMonth startingOn(const CivilDate& firstDay) {
    return {.year = firstDay.year, .month = firstDay.month, .firstEpochDay = firstDay.epochDay()};
  }
  [[nodiscard]] std::int64_t length() const { return CivilDate::daysInMonth(year, month); }
};

// The day of the month of the n-th `weekday` (n = last: the fourth or the fifth, whichever is last).
std::int64_t nthWeekdayDay(const CalendarMonth& month, const RecurrenceMonthlyMode::NthWeekday& nth) {
  std::int64_t firstWeekdayIndex = CivilDate::weekdayNumber(month.firstEpochDay) - 1;
  std::int64_t first = 1 + CivilDate::floorMod(nth.weekday - 1 - firstWeekdayIndex, 7);
  if (nth.n != RecurrenceMonthlyMode::last) return first + 7 * (nth.n - 1);
  return first + 7 * ((month.length() - first) / 7);
}

// The rule of one recurrence over epoch days, with its start day read once. Days before the start
// never match; the end day is left to the callers.
class OccurrenceDays {
 public:
  OccurrenceDays(const Recurrence& recurrence, const CivilDate& start, std::int64_t startEpochDay)
      : recurrence_(recurrence), start_(start), startEpochDay_(startEpochDay) {}

  [[nodiscard]] bool matches(std::int64_t day) const {
    if (day < startEpochDay_) return false;
    switch (recurrence_.frequency()) {
      case RecurrenceFrequency::daily: return isActiveStep(day - startEpochDay_);
      case RecurrenceFrequency::weekly: return matchesWeekly(day);
      case RecurrenceFrequency::monthly: return matchesMonthly(day);
      case RecurrenceFrequency::yearly: return matchesYearly(CivilDate::fromEpochDay(day));
    }
    return false;
  }

  // The first matching day on or after `day`, for a `day` on or after the start. There always is
  // one within one interval step.
  [[nodiscard]] std::int64_t firstOnOrAfter(std::int64_t day) const {
    switch (recurrence_.frequency()) {
      case RecurrenceFrequency::daily: return day + CivilDate::floorMod(startEpochDay_ - day, interval());
      case RecurrenceFrequency::weekly: return firstWeeklyOnOrAfter(day);
      case RecurrenceFrequency::monthly: return firstMonthlyOnOrAfter(day);
      case RecurrenceFrequency::yearly: return firstYearlyOnOrAfter(day);
    }
    return day;
  }

  // The last matching day on or before `day`, for a `day` on or after the start; a day before the
  // start when there is none.
  [[nodiscard]] std::int64_t lastOnOrBefore(std::int64_t day) const {
    switch (recurrence_.frequency()) {
      case RecurrenceFrequency::daily: return day - CivilDate::floorMod(day - startEpochDay_, interval());
      case RecurrenceFrequency::weekly: return lastWeeklyOnOrBefore(day);
      case RecurrenceFrequency::monthly: return lastMonthlyOnOrBefore(day);
      case RecurrenceFrequency::yearly: return lastYearlyOnOrBefore(day);
    }
    return day;
  }

 private:
  [[nodiscard]] std::int64_t interval() const { return recurrence_.interval(); }
  [[nodiscard]] bool isActiveStep(std::int64_t step) const { return CivilDate::floorMod(step, interval()) == 0; }
  // The active step at or after `step` (≥ 0), and the one before `step`.
  [[nodiscard]] std::int64_t activeStepFrom(std::int64_t step) const {
    return step + CivilDate::floorMod(-step, interval());
  }
  [[nodiscard]] std::int64_t activeStepBefore(std::int64_t step) const {
    return step - 1 - CivilDate::floorMod(step - 1, interval());
  }

  // Weekly: blocks of seven days from the Sunday on or before the start.
  [[nodiscard]] std::int64_t firstBlockDay() const {
    return startEpochDay_ - (CivilDate::weekdayNumber(startEpochDay_) - 1);
  }
  [[nodiscard]] std::int64_t dayInBlock(std::int64_t block, std::int64_t weekday) const {
    return firstBlockDay() + 7 * block + weekday - 1;
  }
  [[nodiscard]] bool matchesWeekly(std::int64_t day) const {
    const auto& weekdays = recurrence_.weekdays();
    if (std::ranges::find(weekdays, CivilDate::weekdayNumber(day)) == weekdays.end()) return false;
    return isActiveStep((day - firstBlockDay()) / 7);
  }
  [[nodiscard]] std::int64_t firstWeeklyOnOrAfter(std::int64_t day) const {
    std::int64_t block = (day - firstBlockDay()) / 7;
    if (isActiveStep(block)) {
      for (std::int64_t weekday : recurrence_.weekdays()) {
        if (dayInBlock(block, weekday) >= day) return dayInBlock(block, weekday);
      }
    }
    return dayInBlock(activeStepFrom(block + 1), recurrence_.weekdays().front());
  }
  [[nodiscard]] std::int64_t lastWeeklyOnOrBefore(std::int64_t day) const {
    std::int64_t block = (day - firstBlockDay()) / 7;
    if (isActiveStep(block)) {
      for (std::int64_t weekday : recurrence_.weekdays() | std::views::reverse) {
        if (dayInBlock(block, weekday) <= day) return dayInBlock(block, weekday);
      }
    }
    return dayInBlock(activeStepBefore(block), recurrence_.weekdays().back());
  }

  // Monthly: the target day of every interval-th month from the start month.
  [[nodiscard]] std::int64_t targetDay(const CalendarMonth& month) const {
    RecurrenceMonthlyMode mode = recurrence_.monthlyMode().value_or(RecurrenceMonthlyMode::dayOfMonth(start_.day));
    if (const auto* nth = std::get_if<RecurrenceMonthlyMode::NthWeekday>(&mode.value))
      return nthWeekdayDay(month, *nth);
    return std::min(std::get<RecurrenceMonthlyMode::DayOfMonth>(mode.value).day, month.length());
  }
  [[nodiscard]] std::int64_t targetIn(const CalendarMonth& month) const {
    return month.firstEpochDay + targetDay(month) - 1;
  }
  [[nodiscard]] std::int64_t targetInStep(std::int64_t monthStep) const {
    return targetIn(CalendarMonth::startingOn(CivilDate::firstDayOfMonth(start_.monthIndex() + monthStep)));
  }
  [[nodiscard]] bool matchesMonthly(std::int64_t day) const {
    CivilDate date = CivilDate::fromEpochDay(day);
    return isActiveStep(monthsBetween(start_, date)) && date.day == targetDay(CalendarMonth::holding(day, date));
  }
  [[nodiscard]] std::int64_t firstMonthlyOnOrAfter(std::int64_t day) const {
    CivilDate date = CivilDate::fromEpochDay(day);
    std::int64_t monthStep = monthsBetween(start_, date);
    if (isActiveStep(monthStep)) {
      std::int64_t target = targetIn(CalendarMonth::holding(day, date));
      if (target >= day) return target;
    }
    return targetInStep(activeStepFrom(monthStep + 1));
  }
  [[nodiscard]] std::int64_t lastMonthlyOnOrBefore(std::int64_t day) const {
    CivilDate date = CivilDate::fromEpochDay(day);
    std::int64_t monthStep = monthsBetween(start_, date);
    if (isActiveStep(monthStep)) {
      std::int64_t target = targetIn(CalendarMonth::holding(day, date));
      if (target <= day) return target;
    }
    std::int64_t earlierStep = activeStepBefore(monthStep);
    return earlierStep < 0 ? startEpochDay_ - 1 : targetInStep(earlierStep);
  }

  // Yearly: the start's month and day (28 February for a 29 February start in common years).
  [[nodiscard]] std::int64_t dayInYear(std::int64_t yearStep) const {
    std::int64_t year = start_.year + yearStep;
    std::int64_t day = std::min(start_.day, CivilDate::daysInMonth(year, start_.month));
    return CivilDate{.year = year, .month = start_.month, .day = day}.epochDay();
  }
  [[nodiscard]] bool matchesYearly(const CivilDate& date) const {
    return isActiveStep(date.year - start_.year) && date.month == start_.month &&
           date.day == std::min(start_.day, CivilDate::daysInMonth(date.year, date.month));
  }
  [[nodiscard]] std::int64_t firstYearlyOnOrAfter(std::int64_t day) const {
    std::int64_t yearStep = CivilDate::fromEpochDay(day).year - start_.year;
    if (isActiveStep(yearStep) && dayInYear(yearStep) >= day) return dayInYear(yearStep);
    return dayInYear(activeStepFrom(yearStep + 1));
  }
  [[nodiscard]] std::int64_t lastYearlyOnOrBefore(std::int64_t day) const {
    std::int64_t yearStep = CivilDate::fromEpochDay(day).year - start_.year;
    if (isActiveStep(yearStep) && dayInYear(yearStep) <= day) return dayInYear(yearStep);
    std::int64_t earlierStep = activeStepBefore(yearStep);
    return earlierStep < 0 ? startEpochDay_ - 1 : dayInYear(earlierStep);
  }

  const Recurrence& recurrence_;
  CivilDate start_;
  std::int64_t startEpochDay_;
};

}  // namespace

std::optional<Recurrence::DaySpan> Recurrence::daySpanOf(const DayKey& startDate, const RecurrenceEnd& end) {
  auto start = startDate.components();
  if (!start) return std::nullopt;
  // No occurrence is looked for beyond the last day a key can name: its successors would have keys
  // that no reader accepts.
  std::int64_t lastEpochDay = DayKey::lastEpochDay;
  if (end.date) {
    auto endEpochDay = end.date->epochDay();
    if (!endEpochDay) return std::nullopt;
    lastEpochDay = std::min(lastEpochDay, *endEpochDay);
  }
  return DaySpan{.start = *start, .firstEpochDay = start->epochDay(), .lastEpochDay = lastEpochDay};
}

RecurrenceMoment Recurrence::momentOn(std::int64_t epochDay) const {
  return RecurrenceMoment{.day = DayKey::of(CivilDate::fromEpochDay(epochDay)), .minutes = timeOfDayMinutes_};
}

bool Recurrence::matches(std::int64_t epochDay) const {
  return days_ && OccurrenceDays(*this, days_->start, days_->firstEpochDay).matches(epochDay);
}

std::vector<RecurrenceMoment> Recurrence::occurrences(const DayKey& from, const DayKey& through,
                                                      std::int64_t limit) const {
  std::vector<RecurrenceMoment> found;
  auto fromDay = from.epochDay();
  auto throughDay = through.epochDay();
  if (limit <= 0 || !days_ || !fromDay || !throughDay) return found;
  OccurrenceDays rule(*this, days_->start, days_->firstEpochDay);
  std::int64_t lastDay = std::min(*throughDay, days_->lastEpochDay);
  for (std::int64_t day = rule.firstOnOrAfter(std::max(*fromDay, days_->firstEpochDay));
       day <= lastDay && std::cmp_less(found.size(), limit); day = rule.firstOnOrAfter(day + 1)) {
    found.push_back(momentOn(day));
  }
  return found;
}

std::optional<RecurrenceMoment> Recurrence::nextOccurrence(const RecurrenceMoment& after) const {
  auto afterDay = after.day.epochDay();
  if (!days_ || !afterDay) return std::nullopt;
  OccurrenceDays rule(*this, days_->start, days_->firstEpochDay);
  std::int64_t firstDay = std::max(*afterDay, days_->firstEpochDay);
  std::int64_t lastDay = std::min(firstDay + (interval_ + 1) * 366 + 31, days_->lastEpochDay);
  std::int64_t day = rule.firstOnOrAfter(firstDay);
  // The key of a later day sorts after `after`'s whatever the minutes: only an occurrence on `after`'s
  // own day has to be compared with it.
  if (day == *afterDay && RecurrenceMoment{.day = after.day, .minutes = timeOfDayMinutes_} <= after) {
    day = rule.firstOnOrAfter(day + 1);
  }
  if (day > lastDay) return std::nullopt;
  return momentOn(day);
}

std::optional<RecurrenceMoment> Recurrence::latestOccurrence(const RecurrenceMoment& atOrBefore,
                                                             std::optional<std::int64_t> notBefore) const {
  auto atOrBeforeDay = atOrBefore.day.epochDay();
  if (!days_ || !atOrBeforeDay) return std::nullopt;
  OccurrenceDays rule(*this, days_->start, days_->firstEpochDay);
  std::int64_t firstDay = std::max(notBefore.value_or(std::numeric_limits<std::int64_t>::min()), days_->firstEpochDay);
  std::int64_t lastDay = std::min(*atOrBeforeDay, days_->lastEpochDay);
  if (lastDay < firstDay) return std::nullopt;
  std::int64_t day = rule.lastOnOrBefore(lastDay);
  // The key of an earlier day sorts before `atOrBefore`'s whatever the minutes: only an occurrence on
  // its own day has to be compared with it.
  if (day == *atOrBeforeDay && RecurrenceMoment{.day = atOrBefore.day, .minutes = timeOfDayMinutes_} > atOrBefore) {
    if (day == firstDay) return std::nullopt;
    day = rule.lastOnOrBefore(day - 1);
  }
  if (day < firstDay) return std::nullopt;
  return momentOn(day);
}

}  // namespace sparefold
