#pragma once

#include <optional>
#include <string>
#include <vector>

#include "sparefold/host/reports/ReportContext.h"
#include "sparefold/host/reports/WeekTotal.h"
#include "sparefold/json/Codec.h"
#include "sparefold/ledger/Decision.h"
#include "sparefold/plans/Plan.h"

namespace sparefold::host {

// What `sparefold` alone shows: this week as the This Week widget counts it, the newest Diffs, and
// the check-ins waiting for an answer or coming next.
struct SummaryReport {
  WeekTotal week;
  std::vector<Decision> recentDiffs;  // the newest three, newest first
  std::vector<Plan> waitingCheckIns;  // earliest check-in first
  std::optional<Plan> nextCheckIn;    // the earliest scheduled one

  [[nodiscard]] static SummaryReport make(const ReportContext& context);
  [[nodiscard]] std::string table(const ReportContext& context) const;
};

}  // namespace sparefold::host

namespace sparefold::json {
// {"week": WeekTotal, "recentDiffs": [Decision], "waitingCheckIns": [Plan], "nextCheckIn": Plan}, the
// last left out when nothing is scheduled.
template <>
struct Codec<host::SummaryReport> {
  static void encode(Writer& writer, const host::SummaryReport& report);
};
}  // namespace sparefold::json
