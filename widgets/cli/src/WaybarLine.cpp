/*
 * Condenses a ledger snapshot, and a goal if there is one, into the text, tooltip, class and
 * percentage of one status-bar line. The week's total gives the text and the first tooltip line; a
 * goal adds a second tooltip line and the percentage. A hidden snapshot gets a fixed line instead.
 */
#include "sparefold/widgets/cli/WaybarLine.h"


#include "sparefold/widgets/views/DiffCount.h"
#include "sparefold/widgets/views/GoalFraction.h"
#include "sparefold/widgets/views/GoalProgressFormatting.h"
#include "sparefold/widgets/views/MoneyFormatting.h"

namespace sparefold::widgets {
namespace {

std::string countLine(std::int64_t count) {
  if (count < 1) return "No Diffs logged yet";
  return DiffCount::words(count) + " logged";
}

std::string goalLine(const Goal& goal) {
  return goal.name() + ": " + GoalProgressFormatting::percent(GoalFraction::of(goal), MoneyFormatting::locale()) +
         " (" + MoneyFormatting::isolatedLTR(MoneyFormatting::rawString(goal.allocatedCents().cents, false)) +
         " of " + MoneyFormatting::isolatedLTR(MoneyFormatting::rawString(goal.targetCents().cents, false)) + ")";
}

}  // namespace

WaybarLine WaybarLine::of(const WidgetLedger::Snapshot& snapshot, const Goal* goal) {
  // Must stay ahead of the rest, so that no amount or goal name reaches the line while hidden.
  if (snapshot.isHidden) return WaybarLine{"Hidden", "Hidden while Sparefold is locked.", "hidden", 0};
  const Money total = snapshot.currentWeek.diffCents;
  WaybarLine line;
  line.text = MoneyFormatting::weekTotalOrReady(total.cents);
  line.tooltip = "This Week: " + MoneyFormatting::isolatedLTR(MoneyFormatting::rawString(total.cents, true)) +
                 " kept, " + countLine(snapshot.currentWeek.decisionCount);
  // Compares finished texts rather than cents, so a total displayed just as zero would be counts
  // as "ready" too.
  line.className = line.text == MoneyFormatting::weekTotalOrReady(0) ? "ready" : "week";
  if (goal) {
    line.tooltip += '\n';
    line.tooltip += goalLine(*goal);
    line.percentage = static_cast<int>(GoalProgressFormatting::wholePercent(GoalFraction::of(*goal)));
  }
  return line;
}

}  // namespace sparefold::widgets
