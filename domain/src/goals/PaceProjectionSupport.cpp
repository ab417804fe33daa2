#include "sparefold/goals/PaceProjectionSupport.h"

#include <algorithm>

#include "sparefold/calendar/PeriodKeys.h"
#include "sparefold/money/Saturating.h"

namespace sparefold {
namespace {

// A pace needs at least this many complete weeks.
constexpr std::int64_t fewestCompleteWeeks = 4;

DayKey startOfWeekOf(Instant instant, const UserCalendar& calendar) {
  return PeriodKeys::startOfWeek(PeriodKeys::dayKey(instant, calendar), calendar);
}

}  // namespace

std::optional<std::vector<DayKey>> PaceProjectionSupport::completeWeekStarts(Instant since, Instant now,
                                                                             const UserCalendar& calendar) {
  if (since > now) return std::nullopt;
  const DayKey first = startOfWeekOf(since, calendar);
  // Both are week starts under one first weekday, so the days between them are whole weeks.
  const std::int64_t weeks = PeriodKeys::daysBetween(first, startOfWeekOf(now, calendar)) / 7;
  if (weeks < fewestCompleteWeeks) return std::nullopt;
  std::vector<DayKey> starts;
  starts.reserve(static_cast<std::size_t>(weeks));
  for (std::int64_t week = 0; week < weeks; ++week) starts.push_back(PeriodKeys::addingDays(7 * week, first));
  return starts;
}

std::int64_t PaceProjectionSupport::doubledMedian(std::vector<std::int64_t> values) {
  if (values.empty()) return 0;
  const auto upperMiddle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::ranges::nth_element(values, upperMiddle);
  if (values.size() % 2 == 1) return saturatingMultiply(*upperMiddle, 2);
  // After the selection every value before the upper middle is at most it; the greatest of them is
  // the lower middle.
  return saturatingAdd(*std::max_element(values.begin(), upperMiddle), *upperMiddle);
}

}  // namespace sparefold
