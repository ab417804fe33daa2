/*
 * Sums amounts by complete week and passes the sums on for their doubled median. `since` fixes
 * which weeks exist, `add` then fills them, and `doubledMedian` is called last, on an object given
 * up by its owner.
 */
#include "goals/CompleteWeekTotals.h"

#include <utility>

#include "sparefold/calendar/PeriodKeys.h"
#include "sparefold/goals/PaceProjectionSupport.h"

namespace sparefold {

std::optional<CompleteWeekTotals> CompleteWeekTotals::since(Instant trackingStartedAt, Instant now,
                                                            const UserCalendar& calendar) {
  auto weekStarts = PaceProjectionSupport::completeWeekStarts(trackingStartedAt, now, calendar);
  if (!weekStarts) return std::nullopt;
  CompleteWeekTotals weeks;
  weeks.slotOfWeek_.reserve(weekStarts->size());
  for (const DayKey& start : *weekStarts) {
    const WeekKey week = PeriodKeys::weekKey(PeriodKeys::middayInstant(start, calendar), calendar);
    // The size before the insertion is the next free slot: 0, then 1, then 2. A repeated key
    // inserts nothing, so the slots stay without gaps.
    weeks.slotOfWeek_.emplace(week, weeks.slotOfWeek_.size());
  }
  // Sized by the map, so that every slot has a total.
  weeks.totals_.assign(weeks.slotOfWeek_.size(), Money::zero);
  return weeks;
}

void CompleteWeekTotals::add(const WeekKey& week, Money amount) {
  auto found = slotOfWeek_.find(week);
  if (found != slotOfWeek_.end()) totals_[found->second] = totals_[found->second] + amount;
}

std::int64_t CompleteWeekTotals::doubledMedian() && {
  std::vector<std::int64_t> cents;
  cents.reserve(totals_.size());
  for (Money total : totals_) cents.push_back(total.cents);
  return PaceProjectionSupport::doubledMedian(std::move(cents));
}

}  // namespace sparefold
