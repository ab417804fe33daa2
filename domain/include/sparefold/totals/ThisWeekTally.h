#pragma once

#include <vector>

#include "sparefold/calendar/Instant.h"
#include "sparefold/calendar/UserCalendar.h"
#include "sparefold/calendar/WeekKey.h"
#include "sparefold/ledger/Decision.h"
#include "sparefold/totals/CurrentWeek.h"
#include "sparefold/totals/PeriodTotal.h"

namespace sparefold {

// This week's total gathered from a ledger seen one decision at a time, in ledger order, so that a
// reader can total the week without keeping the ledger: only the decisions that count this week are
// kept (copied), every other one is looked at and left.
class ThisWeekTally {
 public:
  ThisWeekTally(Instant now, const UserCalendar& calendar) : week_(CurrentWeek::of(now, calendar)) {}

  void add(const Decision& decision);
  // The week's decisions stored under its key in ledger order, then the strays ascending by their
  // stored week key (in ledger order within one), totalled: sums saturate, so the order can show.
  [[nodiscard]] PeriodTotal<WeekKey> total() const;

 private:
  CurrentWeek week_;
  std::vector<Decision> counted_;
  std::vector<Decision> strays_;
};

}  // namespace sparefold
