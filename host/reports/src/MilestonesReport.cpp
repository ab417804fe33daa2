#include "sparefold/host/reports/MilestonesReport.h"

#include <variant>

#include "ReportParts.h"
#include "sparefold/calendar/PeriodKeys.h"
#include "sparefold/host/reports/TerminalTable.h"
#include "sparefold/json/CaseNames.h"
#include "sparefold/presentation/format/DiffCount.h"

namespace sparefold::host {
namespace {

std::string achievementText(const MilestoneAchievement& achievement, const ReportContext& context) {
  if (const auto* kept = std::get_if<MilestoneAchievement::Kept>(&achievement.value))
    return context.amount(kept->amount);
  return presentation::DiffCount::words(std::get<MilestoneAchievement::Decisions>(achievement.value).count);
}

// "100 kept" or "25 Diffs": the milestone by its threshold in the user's currency.
std::string milestoneName(MilestoneKind kind, const ReportContext& context) {
  MilestoneAchievement threshold =
      fixedThresholdAchievement(kind, context.money.minorUnitDigits(), context.money.currencyCode());
  if (const auto* kept = std::get_if<MilestoneAchievement::Kept>(&threshold.value)) {
    return context.money.rawWholeUnitString(kept->amount.cents) + " kept";
  }
  return achievementText(threshold, context);
}

std::string nextLine(const MilestoneTimeline::Progress& next, const ReportContext& context) {
  return "Next: " + milestoneName(next.kind, context) + ", now at " + achievementText(next.current, context) + " of " +
         achievementText(next.threshold, context);
}

}  // namespace

MilestonesReport MilestonesReport::make(const ReportContext& context) {
  return MilestonesReport{.timeline = MilestoneTimeline::evaluate(
                              context.state.decisions, context.money.minorUnitDigits(), context.money.currencyCode())};
}

std::string MilestonesReport::table(const ReportContext& context) const {
  TerminalTable table(
      {{.heading = "Milestone"}, {.heading = "Reached on"}, {.heading = "With", .align = TerminalTable::Align::right}});
  for (const MilestoneTimeline::Entry& entry : timeline.reached) {
    table.add({milestoneName(entry.milestone.kind, context),
               PeriodKeys::dayKey(entry.occurredAt, context.calendar).value(),
               achievementText(entry.milestone.achievement, context)});
  }
  std::string text = reports::title("Milestones", context);
  text += table.empty() ? "None reached yet\n" : table.render(context.colour);
  std::string next;
  for (const std::string& line : nextLines(context)) next += line + "\n";
  return next.empty() ? text : text + "\n" + next;
}

std::vector<std::string> MilestonesReport::nextLines(const ReportContext& context) const {
  std::vector<std::string> lines;
  if (timeline.nextMoney) lines.push_back(nextLine(*timeline.nextMoney, context));
  if (timeline.nextCount) lines.push_back(nextLine(*timeline.nextCount, context));
  return lines;
}

}  // namespace sparefold::host
