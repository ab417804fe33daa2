// The widget gallery's sample snapshots: fixed contents, built on first use and kept for the process.
#include <absl/time/clock.h>

#include <array>
#include <string>
#include <string_view>

#include "sparefold/documents/WidgetLedger.h"
#include "sparefold/platform/SystemCalendar.h"

namespace sparefold::documents {
namespace {

using Snapshot = WidgetLedger::Snapshot;

// The week and the amounts are constants, so this sample doesn't change with the date. Fields not
// named here keep their defaults.
Snapshot makePreview() {
  return Snapshot{
      .currentWeek = {.key = WeekKey{.isoYear = 2026, .isoWeek = 33, .firstWeekday = rawValue(Weekday::sunday)},
                      .diffCents = Money{4200},
                      .decisionCount = 3,
                      .byCategory = {}},
  };
}

// Adds a goal to a copy of the plain preview, with 44149 of 120000 cents allocated, or about 37
// percent.
Snapshot makePreviewWithGoal() {
  Snapshot sample = Snapshot::preview();
  auto goal = Goal::make(
      {.id = "preview", .name = "Kyoto in spring", .targetCents = Money{120000}, .allocatedCents = Money{44149}});
  // Goal::make can refuse its input; the sample then goes out without the goal.
  if (goal) sample.goals.push_back(std::move(*goal));
  return sample;
}

Snapshot makePreviewWithTiles() {
  static constexpr std::array<std::string_view, 3> categoryKeys{"shopping", "entertainment", "coffee"};
  Snapshot sample = Snapshot::previewWithGoal();
  // Read once, so the three decisions share one instant. As the finished sample is kept, that
  // instant stays the time of the first call.
  Instant now = Instant::fromTime(absl::Now());
  UserCalendar calendar{.timeZone = platform::systemTimeZone(), .firstWeekday = Weekday::sunday};
  for (std::size_t index = 0; index < categoryKeys.size(); ++index) {
    // The ids run from "preview-0" to "preview-2", distinct from one another and from the goal's
    // id, "preview".
    auto diff = Decision::make({.id = "preview-" + std::to_string(index),
                                .occurredAt = now,
                                .calendar = calendar,
                                .categoryKey = std::string(categoryKeys[index]),
                                .baselineCents = Money{1500},
                                .actualCents = Money{0}});
    if (diff) sample.recentDiffs.push_back(std::move(*diff));
  }
  return sample;
}

}  // namespace

// The static is built on the first call, and the language makes that safe across threads. Callers
// get a copy, so changing it leaves the kept sample as it was.
WidgetLedger::Snapshot WidgetLedger::Snapshot::preview() {
  static const Snapshot sample = makePreview();
  return sample;
}

WidgetLedger::Snapshot WidgetLedger::Snapshot::previewWithGoal() {
  static const Snapshot sample = makePreviewWithGoal();
  return sample;
}

// The first call also builds previewWithGoal, which in turn builds preview. The chain must run one
// way only, since a static that needs itself while being built is undefined behaviour.
WidgetLedger::Snapshot WidgetLedger::Snapshot::previewWithTiles() {
  static const Snapshot sample = makePreviewWithTiles();
  return sample;
}

}  // namespace sparefold::documents
