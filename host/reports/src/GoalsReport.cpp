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

namespace sparefold::host {
namespace {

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

std::optional<DayKey> projectedDay(const std::optional<GoalPace::Forecast>& forecast, const ReportContext& context) {
  if (!forecast) return std::nullopt;
  DayKey today = PeriodKeys::dayKey(context.now, context.calendar);
  if (forecast->unit == GoalPace::Unit::weeks) return PeriodKeys::addingDays(7 * forecast->value, today);
  return PeriodKeys::addingMonths(forecast->value, today);
}

std::string forecastText(const std::optional<GoalPace::Forecast>& forecast) {
  if (!forecast) return "";
  bool weeks = forecast->unit == GoalPace::Unit::weeks;
  return "about " + std::to_string(forecast->value) + (weeks ? " week" : " month") + (forecast->value == 1 ? "" : "s");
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
  TerminalTable table({{.heading = "Goal"},
                       {.heading = "Done", .align = TerminalTable::Align::right},
                       {.heading = "Saved", .align = TerminalTable::Align::right, .money = true},
                       {.heading = "Target", .align = TerminalTable::Align::right},
                       {.heading = "To go", .align = TerminalTable::Align::right},
                       {.heading = "Pace"},
                       {.heading = "Reached by"},
                       {.heading = "Id"}});
  for (const Line& line : lines) {
    table.add({line.goal.name(), std::to_string(line.percentComplete) + "%", context.amount(line.goal.allocatedCents()),
               context.amount(line.goal.targetCents()), context.amount(line.remainingCents),
               forecastText(line.forecast), line.projectedDay ? line.projectedDay->value() : "", line.goal.id()});
  }
  std::string text = reports::title("Goals", context);
  text += table.empty() ? "No goals yet\n" : table.render(context.colour);
  if (annualPaceCents) text += "\nAt your pace you keep " + context.amount(*annualPaceCents) + " a year\n";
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
