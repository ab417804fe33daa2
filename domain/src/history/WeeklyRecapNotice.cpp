#include "sparefold/history/WeeklyRecapNotice.h"

#include "sparefold/calendar/CivilDate.h"
#include "sparefold/calendar/PeriodKeys.h"

namespace sparefold {
namespace {

// Seven days of elapsed time: across a daylight-saving change the window is not seven calendar days.
constexpr double recapWindowSeconds = 7 * secondsPerDay;

Instant recapTimeOn(const DayKey& day, const UserCalendar& calendar) {
  return PeriodKeys::instant(
      {.of = day, .hour = WeeklyRecapNotice::hour, .minute = WeeklyRecapNotice::minute, .calendar = calendar});
}

}  // namespace

// Each Sunday is placed by its own local date and the calendar's rule, never by adding a week of
// elapsed time to another Sunday: the clock may have moved by an hour in between.
Instant WeeklyRecapNotice::nextFireInstant(Instant now, const UserCalendar& calendar) {
  DayKey today = PeriodKeys::dayKey(now, calendar);
  std::int64_t daysToRecapDay = CivilDate::floorMod(rawValue(weekday) - PeriodKeys::weekdayNumber(today), 7);
  Instant thisWeeks = recapTimeOn(PeriodKeys::addingDays(daysToRecapDay, today), calendar);
  if (thisWeeks > now) return thisWeeks;
  return recapTimeOn(PeriodKeys::addingDays(daysToRecapDay + 7, today), calendar);
}

std::optional<WeeklyRecapNotice::Recap> WeeklyRecapNotice::recap(std::span<const Decision> decisions, Instant fireAt) {
  const Instant windowStart{fireAt.secondsSinceReferenceDate - recapWindowSeconds};
  auto inWindow = [&](Instant at) { return windowStart <= at && at < fireAt; };
  Recap recap;
  for (const Decision& decision : decisions) {
    if (decision.isDeleted() || !inWindow(decision.occurredAt())) continue;
    recap.kept = recap.kept + decision.diffCents();
    ++recap.count;
  }
  // A week without money kept has nothing to report.
  if (recap.kept < Money{1}) return std::nullopt;
  return recap;
}

}  // namespace sparefold
