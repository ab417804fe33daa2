#pragma once

#include <string>

#include "sparefold/goals/MilestoneTimeline.h"
#include "sparefold/host/reports/ReportContext.h"

namespace sparefold::host {

// Every milestone reached, when, and how far the next ones are. Its JSON form is that of
// MilestoneTimeline::Result.
struct MilestonesReport {
  MilestoneTimeline::Result timeline;

  [[nodiscard]] static MilestonesReport make(const ReportContext& context);
  [[nodiscard]] std::string table(const ReportContext& context) const;
};

}  // namespace sparefold::host
