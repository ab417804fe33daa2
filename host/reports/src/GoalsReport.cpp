#include "sparefold/host/reports/GoalsReport.h"

#include <unordered_map>

#include "ReportParts.h"
#include "sparefold/calendar/PeriodKeys.h"
#include "sparefold/goals/GoalPaceAllocation.h"
#include "sparefold/goals/GoalProgress.h"
#include "sparefold/goals/PaceProjection.h"
#include "sparefold/host/reports/TerminalTable.h"
#include "sparefold/json/CaseNames.h"
#include "sparefold/json/Writer.h"
#include "sparefold/totals/TrackingAnchor.h"
#include "sparefold/translation/Text.h"

namespace sparefold::host {
namespace {

using translation::tr;
using translation::trf;
using translation::trnf;

// What the goal was credited and when: each allocation at the instant of the Diff it came from. A
// credit tied to no Diff has no instant and takes no part in the pace.
std::vector<GoalPaceAllocation> paceAllocations(const Goal& goal, const documents::PersistedState& state) {
  std::unordered_map<std::string_view, Instant> loggedAt;
  for (const Decision& decision : state.decisions) loggedAt.try_emplace(decision.id(), decision.occurredAt());
  std::vector<GoalPaceAllocation> credits;
  for (const Allocation& allocation : state.allocations) {
    if (allocation.goalId() != goal.id() || !allocation.decisionId()) continue;
    auto logged = loggedAt.find(*allocation.decisionId());
    if (logged != loggedAt.end())
      credits.push_back({.amountCents = allocation.amountCents(), .occurredAt = logged->second});
  }
  return credits;
}

// Counts from today's day in the user's calendar, not from the instant. A forecast of 3 weeks adds
// 21 days, so 2026-11-20 gives 2026-12-11; a forecast in months moves by calendar months instead
// of a fixed number of days. No forecast gives no day.
std::optional<DayKey> projectedDay(const std::optional<GoalPace::Forecast>& forecast, const ReportContext& context) {
  if (!forecast) return std::nullopt;
  DayKey today = PeriodKeys::dayKey(context.now, context.calendar);
  if (forecast->unit == GoalPace::Unit::weeks) return PeriodKeys::addingDays(7 * forecast->value, today);
  return PeriodKeys::addingMonths(forecast->value, today);
}

std::string forecastText(const std::optional<GoalPace::Forecast>& forecast) {
  if (!forecast) return "";
  const auto count = static_cast<unsigned long>(forecast->value);
  const std::string shown = std::to_string(forecast->value);
  // TRANSLATORS: how long a goal takes at the user's pace; {} is the number of weeks.
  if (forecast->unit == GoalPace::Unit::weeks) return trnf("about {} week", "about {} weeks", count, {shown});
  // TRANSLATORS: how long a goal takes at the user's pace; {} is the number of months.
  return trnf("about {} month", "about {} months", count, {shown});
}

}  // namespace

GoalsReport GoalsReport::make(const ReportContext& context) {
  const documents::PersistedState& state = context.state;
  GoalsReport report{.lines = {},
                     .trackingStartedAt = TrackingAnchor::resolve({.stored = state.trackingStartedAt,
                                                                   .decisions = state.decisions,
                                                                   .now = context.now,
                                                                   .calendar = context.calendar}),
                     .annualPaceCents = std::nullopt};
  report.annualPaceCents = PaceProjection::annualCents({.decisions = state.decisions,
                                                        .trackingStartedAt = report.trackingStartedAt,
                                                        .now = context.now,
                                                        .calendar = context.calendar});
  for (const Goal& goal : state.goals) {
    if (goal.status() == GoalStatus::archived) continue;
    std::vector<GoalPaceAllocation> credits = paceAllocations(goal, state);
    std::optional<GoalPace::Forecast> forecast;
    if (goal.status() == GoalStatus::active) {
      forecast = GoalPace::timeToTarget({.goal = goal,
                                         .allocations = credits,
                                         .trackingStartedAt = report.trackingStartedAt,
                                         .now = context.now,
                                         .calendar = context.calendar});
    }
    report.lines.push_back({.goal = goal,
                            .percentComplete = GoalProgress::percentComplete(goal.allocatedCents(), goal.targetCents()),
                            .remainingCents = GoalProgress::remainingCents(goal.allocatedCents(), goal.targetCents()),
                            .forecast = forecast,
                            .projectedDay = projectedDay(forecast, context)});
  }
  return report;
}

std::string GoalsReport::table(const ReportContext& context) const {
  // TRANSLATORS: the goals' column headings: the goal, the share done, the money saved, the target, what
  // is left to save, how long it takes at the user's pace, the day it is reached by, and its id.
  TerminalTable table({{.heading = tr("Goal")},
                       {.heading = tr("Done"), .align = TerminalTable::Align::right},
                       {.heading = tr("Saved"), .align = TerminalTable::Align::right, .money = true},
                       {.heading = tr("Target"), .align = TerminalTable::Align::right},
                       {.heading = tr("To go"), .align = TerminalTable::Align::right},
                       {.heading = tr("Pace")},
                       {.heading = tr("Reached by")},
                       {.heading = tr("Id")}});
  for (const Line& line : lines) {
    table.add({line.goal.name(), std::to_string(line.percentComplete) + "%", context.amount(line.goal.allocatedCents()),
               context.amount(line.goal.targetCents()), context.amount(line.remainingCents),
               forecastText(line.forecast), line.projectedDay ? line.projectedDay->value() : "", line.goal.id()});
  }
  std::string text = reports::title(tr("Goals"), context);
  text += table.empty() ? std::string(tr("No goals yet")) + "\n" : table.render(context.colour);
  // TRANSLATORS: {} is the money kept in a year at the user's pace.
  if (annualPaceCents) text += "\n" + trf("At your pace you keep {} a year", {context.amount(*annualPaceCents)}) + "\n";
  return text;
}

}  // namespace sparefold::host

namespace sparefold::json {

using namespace sparefold::host;  // the records this file reads and writes, by their own names

void Codec<GoalsReport>::encode(Writer& writer, const GoalsReport& report) {
  writer.object()
      .field("goals", report.lines)
      .field("trackingStartedAt", report.trackingStartedAt)
      .field("annualPaceCents", report.annualPaceCents);
}

// The goal's own fields and the derived ones are written side by side in one flat object, with the
// percentage as a bare number, without the sign the table adds.
void Codec<GoalsReport::Line>::encode(Writer& writer, const GoalsReport::Line& line) {
  const Goal& goal = line.goal;
  writer.object()
      .field("id", goal.id())
      .field("name", goal.name())
      .field("status", goal.status())
      .field("targetCents", goal.targetCents())
      .field("allocatedCents", goal.allocatedCents())
      .field("remainingCents", line.remainingCents)
      .field("percentComplete", line.percentComplete)
      .field("targetDate", goal.targetDate())
      .field("photoRef", goal.photoRef())
      .field("forecast", line.forecast)
      .field("projectedDay", line.projectedDay);
}

}  // namespace sparefold::json
