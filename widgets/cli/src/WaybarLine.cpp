#include "sparefold/widgets/cli/WaybarLine.h"

#include <absl/time/civil_time.h>

#include "sparefold/presentation/format/DiffCount.h"
#include "sparefold/presentation/format/GoalFraction.h"
#include "sparefold/presentation/format/GoalProgressFormatting.h"
#include "sparefold/presentation/format/MoneyFormatting.h"

namespace sparefold::widgets {
namespace {

std::string countLine(std::int64_t count) {
  if (count < 1) return "No Diffs logged yet";
  return presentation::DiffCount::words(count) + " logged";
}

std::string goalLine(const Goal& goal, const presentation::MoneyFormatter& money) {
  return goal.name() + ": " +
         presentation::GoalProgressFormatting::percent(presentation::GoalFraction::of(goal), money.locale()) + " (" +
         presentation::MoneyFormatting::isolatedLTR(money.rawString(goal.allocatedCents().cents, false)) + " of " +
         presentation::MoneyFormatting::isolatedLTR(money.rawString(goal.targetCents().cents, false)) + ")";
}

constexpr double daySeconds = 86400;

}  // namespace

Instant WaybarLine::changesAt(Instant now, const UserCalendar& calendar) {
  const std::optional<absl::CivilSecond> wallClock = calendar.civilSecond(now);
  if (!wallClock) return now + daySeconds;
  const absl::CivilSecond midnight(absl::CivilDay(*wallClock) + 1);
  // Where the clocks skip midnight, the day starts when they land after the gap.
  const absl::TimeZone::TimeInfo found = calendar.timeZone.At(midnight);
  return Instant::fromTime(found.kind == absl::TimeZone::TimeInfo::SKIPPED ? found.trans : found.pre);
}

WaybarLine WaybarLine::of(const documents::WidgetLedger::Snapshot& snapshot, const Goal* goal,
                          const presentation::MoneyFormatter& money) {
  if (snapshot.isHidden) return WaybarLine{"Hidden", "Hidden while Sparefold is locked.", "hidden", 0};
  const Money total = snapshot.currentWeek.diffCents;
  WaybarLine line;
  line.text = money.weekTotalOrReady(total.cents);
  line.tooltip = "This Week: " + presentation::MoneyFormatting::isolatedLTR(money.rawString(total.cents, true)) +
                 " kept, " + countLine(snapshot.currentWeek.decisionCount);
  line.className = line.text == money.weekTotalOrReady(0) ? "ready" : "week";
  if (goal) {
    line.tooltip += '\n';
    line.tooltip += goalLine(*goal, money);
    line.percentage =
        static_cast<int>(presentation::GoalProgressFormatting::wholePercent(presentation::GoalFraction::of(*goal)));
  }
  return line;
}

}  // namespace sparefold::widgets
