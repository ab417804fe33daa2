#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sparefold/calendar/Instant.h"
#include "sparefold/history/HistoryRecap.h"
#include "sparefold/host/reports/ReportContext.h"
#include "sparefold/host/reports/WeekTotal.h"
#include "sparefold/json/Codec.h"
#include "sparefold/ledger/Decision.h"

namespace sparefold::host {

// The history screen: the newest weeks with Diffs, each with its Diffs, and the recap of the whole
// history.
struct HistoryReport {
  struct Week {
    WeekTotal week;
    Instant weekStart;                // 12:00 local time on the week's first day
    std::vector<Decision> decisions;  // newest first
  };

  std::vector<Week> weeks;  // newest first, at most the weeks asked for
  HistoryRecap recap;       // of every week, not only those shown

  [[nodiscard]] static HistoryReport make(const ReportContext& context, std::int64_t weekLimit);
  [[nodiscard]] std::string table(const ReportContext& context) const;
  // "3 weeks, 7 Diffs, $80.00 kept": the recap as one line.
  [[nodiscard]] std::string recapLine(const ReportContext& context) const;
};

}  // namespace sparefold::host

namespace sparefold::json {
// {"weeks": [{"week": WeekTotal, "weekStart": instant, "decisions": [Decision]}], "recap":
// {"weekCount": n, "decisionCount": n, "totalKept": Money}}.
template <>
struct Codec<host::HistoryReport> {
  static void encode(Writer& writer, const host::HistoryReport& report);
};
template <>
struct Codec<host::HistoryReport::Week> {
  static void encode(Writer& writer, const host::HistoryReport::Week& week);
};
template <>
struct Codec<HistoryRecap> {
  static void encode(Writer& writer, const HistoryRecap& recap);
};
}  // namespace sparefold::json
