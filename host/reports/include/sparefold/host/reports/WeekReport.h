#pragma once

#include <string>
#include <vector>

#include "sparefold/host/reports/ReportContext.h"
#include "sparefold/host/reports/WeekTotal.h"
#include "sparefold/json/Codec.h"
#include "sparefold/ledger/Decision.h"

namespace sparefold::host {

// This week in full: its total and every Diff that counts in it.
struct WeekReport {
  WeekTotal week;
  std::vector<Decision> decisions;  // newest first; Diffs of the same instant in ledger order

  [[nodiscard]] static WeekReport make(const ReportContext& context);
  [[nodiscard]] std::string table(const ReportContext& context) const;
};

}  // namespace sparefold::host

namespace sparefold::json {
// {"week": WeekTotal, "decisions": [Decision]}.
template <>
struct Codec<host::WeekReport> {
  static void encode(Writer& writer, const host::WeekReport& report);
};
}  // namespace sparefold::json
