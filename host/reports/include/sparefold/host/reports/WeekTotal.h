#pragma once

#include <expected>

#include "sparefold/calendar/DayKey.h"
#include "sparefold/calendar/WeekKey.h"
#include "sparefold/json/Codec.h"
#include "sparefold/json/DecodeError.h"
#include "sparefold/totals/PeriodTotal.h"

namespace sparefold::host {

// A week's total with the days it spans, as the reports show it.
struct WeekTotal {
  PeriodTotal<WeekKey> total;
  DayKey firstDay;
  DayKey lastDay;

  // The week that starts on `firstDay`, seven days long.
  [[nodiscard]] static WeekTotal starting(PeriodTotal<WeekKey> total, const DayKey& firstDay);
  friend bool operator==(const WeekTotal&, const WeekTotal&) = default;
};

}  // namespace sparefold::host

namespace sparefold::json {
// {"weekKey": WeekKey, "firstDay": "2026-11-16", "lastDay": "2026-11-22", "diffCents": Money,
// "decisionCount": n, "byCategory": [CategoryTotal]}.
template <>
struct Codec<host::WeekTotal> {
  static void encode(Writer& writer, const host::WeekTotal& week);
};
}  // namespace sparefold::json
