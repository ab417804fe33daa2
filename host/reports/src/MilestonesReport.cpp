#include "sparefold/host/reports/MilestonesReport.h"

#include <variant>

#include "ReportParts.h"
#include "sparefold/calendar/PeriodKeys.h"
#include "sparefold/host/reports/TerminalTable.h"
#include "sparefold/json/CaseNames.h"
#include "sparefold/translation/Text.h"

namespace sparefold::host {
namespace {

using translation::tr;
using translation::trf;
using translation::trnf;

std::string achievementText(const MilestoneAchievement& achievement, const ReportContext& context) {
  if (const auto* kept = std::get_if<MilestoneAchievement::Kept>(&achievement.value))
    return context.amount(kept->amount);
  const std::int64_t count = std::get<MilestoneAchievement::Decisions>(achievement.value).count;
  // TRANSLATORS: a milestone's count of Diffs: {} is the number.
  return trnf("{} Diff", "{} Diffs", static_cast<unsigned long>(count), {std::to_string(count)});
}

// "100 kept" or "25 Diffs": the milestone by its threshold in the user's currency.
std::string milestoneName(MilestoneKind kind, const ReportContext& context) {
  MilestoneAchievement threshold =
      fixedThresholdAchievement(kind, context.money.minorUnitDigits(), context.money.currencyCode());
  if (const auto* kept = std::get_if<MilestoneAchievement::Kept>(&threshold.value)) {
    // TRANSLATORS: a milestone named by the money kept: {} is the amount.
    return trf("{} kept", {context.money.rawWholeUnitString(kept->amount.cents)});
  }
  return achievementText(threshold, context);
}

std::string nextLine(const MilestoneTimeline::Progress& next, const ReportContext& context) {
  // TRANSLATORS: {0} is the next milestone ("€100 kept", "25 Diffs"), {1} how far the user is, {2} the milestone's
  // threshold.
  return trf("Next: {0}, now at {1} of {2}", {milestoneName(next.kind, context), achievementText(next.current, context),
                                              achievementText(next.threshold, context)});
}

}  // namespace

MilestonesReport MilestonesReport::make(const ReportContext& context) {
  return MilestonesReport{.timeline = MilestoneTimeline::evaluate(
                              context.state.decisions, context.money.minorUnitDigits(), context.money.currencyCode())};
}

std::string MilestonesReport::table(const ReportContext& context) const {
  TerminalTable table(
      // TRANSLATORS: the milestones' column headings: the milestone, the day it was reached, and what it was
      // reached with.
      {{.heading = tr("Milestone")},
       {.heading = tr("Reached on")},
       {.heading = tr("With"), .align = TerminalTable::Align::right}});
  for (const MilestoneTimeline::Entry& entry : timeline.reached) {
    table.add({milestoneName(entry.milestone.kind, context),
               PeriodKeys::dayKey(entry.occurredAt, context.calendar).value(),
               achievementText(entry.milestone.achievement, context)});
  }
  std::string text = reports::title(tr("Milestones"), context);
  text += table.empty() ? std::string(tr("None reached yet")) + "\n" : table.render(context.colour);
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
