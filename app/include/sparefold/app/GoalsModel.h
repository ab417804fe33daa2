#pragma once

#include <string>
#include <vector>

#include "sparefold/host/reports/ReportContext.h"

namespace sparefold::app {

// The texts the Goals page shows: each goal still being saved for, how much it holds of its target in
// the ledger's currency and how far along it stands, as the widgets' faces draw and state it.
struct GoalsModel {
  struct Line {
    std::string name;
    std::string kept;     // "$120.00"
    std::string target;   // "$500.00"
    std::string percent;  // "24%", rounded down as the faces round it
    double fraction = 0;  // 0…1, the bar's fill
    friend bool operator==(const Line&, const Line&) = default;
  };

  std::vector<Line> goals;  // the active goals, in the ledger's order

  [[nodiscard]] static GoalsModel of(const host::ReportContext& context);
};

}  // namespace sparefold::app
