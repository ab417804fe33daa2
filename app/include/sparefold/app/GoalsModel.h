#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "sparefold/host/reports/ReportContext.h"

namespace sparefold::app {

// The texts the Goals page shows: each goal still being saved for, how much it holds of its target in
// the ledger's currency and how far along it stands, as the widgets' faces draw and state it; when the
// user's pace brings it home, the week it is at on its saving ladder, and the milestones ahead.
struct GoalsModel {
  struct Line {
    std::string name;
    std::string kept;     // "$120.00"
    std::string target;   // "$500.00"
    std::string percent;  // "24%", rounded down as the faces round it
    double fraction = 0;  // 0…1, the bar's fill
    std::string id = {};
    std::optional<std::filesystem::path> photo = std::nullopt;  // its picture in "GoalPhotos", if it names one
    std::string pace = {};                                      // "About 5 weeks to go at your pace, by 2027-01-20"
    // "Week 3 of 52: $3.00 this week, $6.00 planned so far, ahead of the plan"; none without a ladder.
    std::optional<std::string> ladder = std::nullopt;
    friend bool operator==(const Line&, const Line&) = default;
  };

  std::vector<Line> goals;                  // the active goals, in the ledger's order
  std::vector<std::string> nextMilestones;  // "Next: 100 kept, now at $42.00 of $100.00"

  // The goals of `context`, their photos looked for in "GoalPhotos" of the data folder `folder`.
  [[nodiscard]] static GoalsModel of(const host::ReportContext& context, const std::filesystem::path& folder = {});
};

}  // namespace sparefold::app
