#pragma once

#include <string>
#include <vector>

#include "sparefold/goals/MilestoneTimeline.h"
#include "sparefold/host/reports/ReportContext.h"

namespace sparefold::host {

// Every milestone reached, when, and how far the next ones are. Its JSON form is that of
// MilestoneTimeline::Result.
struct MilestonesReport {
  MilestoneTimeline::Result timeline;

  [[nodiscard]] static MilestonesReport make(const ReportContext& context);
  [[nodiscard]] std::string table(const ReportContext& context) const;
  // The next money and count milestones still ahead, each "Next: 100 kept, now at $42.00 of $100.00".
  [[nodiscard]] std::vector<std::string> nextLines(const ReportContext& context) const;
};

}  // namespace sparefold::host
