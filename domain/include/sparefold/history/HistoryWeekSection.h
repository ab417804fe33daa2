#pragma once

#include <vector>

#include "sparefold/calendar/Instant.h"
#include "sparefold/calendar/WeekKey.h"
#include "sparefold/ledger/Decision.h"
#include "sparefold/totals/PeriodTotal.h"

namespace sparefold {

// One week of the history list, identified by its stored week key: the week's total, its decisions
// and the instant that stands for the week on screen.
struct HistoryWeekSection {
  PeriodTotal<WeekKey> total;
  std::vector<Decision> decisions;  // newest first; decisions logged at the same instant in ledger order
  Instant weekStart;                // 12:00 local time on the first day of the week, as the key counts weeks

  [[nodiscard]] const WeekKey& id() const { return total.key; }

  friend bool operator==(const HistoryWeekSection&, const HistoryWeekSection&) = default;
};

}  // namespace sparefold
