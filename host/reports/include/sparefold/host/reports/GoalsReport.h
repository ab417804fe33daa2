#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sparefold/calendar/DayKey.h"
#include "sparefold/calendar/Instant.h"
#include "sparefold/goals/Goal.h"
#include "sparefold/goals/GoalPace.h"
#include "sparefold/host/reports/ReportContext.h"
#include "sparefold/json/Codec.h"
#include "sparefold/money/Money.h"

namespace sparefold::host {

// The goals that are not archived: how far each stands, how long it will take at the user's pace and
// on which day that lands, and what the user keeps in a year at that pace.
struct GoalsReport {
  struct Line {
    Goal goal;
    std::int64_t percentComplete = 0;
    Money remainingCents;
    std::optional<GoalPace::Forecast> forecast;  // none for a reached goal or too little history
    std::optional<DayKey> projectedDay;          // today plus the forecast, in the user's calendar
  };

  std::vector<Line> lines;  // in document order
  Instant trackingStartedAt;
  std::optional<Money> annualPaceCents;

  [[nodiscard]] static GoalsReport make(const ReportContext& context);
  [[nodiscard]] std::string table(const ReportContext& context) const;
};

}  // namespace sparefold::host

namespace sparefold::json {
// {"goals": [Line], "trackingStartedAt": instant, "annualPaceCents": Money}; a line is {"id", "name",
// "status", "targetCents", "allocatedCents", "remainingCents", "percentComplete", "targetDate",
// "photoRef", "forecast": {"value": n, "unit": "weeks"|"months"}, "projectedDay": "2027-03-01"}.
// Absent values are left out.
template <>
struct Codec<host::GoalsReport> {
  static void encode(Writer& writer, const host::GoalsReport& report);
};
template <>
struct Codec<host::GoalsReport::Line> {
  static void encode(Writer& writer, const host::GoalsReport::Line& line);
};
}  // namespace sparefold::json
