#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "sparefold/calendar/Instant.h"
#include "sparefold/calendar/UserCalendar.h"
#include "sparefold/calendar/WeekKey.h"
#include "sparefold/money/Money.h"

namespace sparefold {

// The totals of the complete weeks since tracking started, in one pass over what is added: each
// complete week is known by the week key of noon of its first day in the user's calendar, and an
// amount added under any other key belongs to no complete week. A week that receives nothing
// totals 0. Totals clamp at the 64-bit bounds as every Money does.
class CompleteWeekTotals {
 public:
  // Absent with fewer than four complete weeks (see PaceProjectionSupport::completeWeekStarts).
  [[nodiscard]] static std::optional<CompleteWeekTotals> since(Instant trackingStartedAt, Instant now,
                                                               const UserCalendar& calendar);

  void add(const WeekKey& week, Money amount);
  // The doubled median of the weekly totals (PaceProjectionSupport::doubledMedian).
  [[nodiscard]] std::int64_t doubledMedian() &&;

 private:
  CompleteWeekTotals() = default;

  std::unordered_map<WeekKey, std::size_t> slotOfWeek_;
  std::vector<Money> totals_;
};

}  // namespace sparefold
