#include "sparefold/widgets/cli/WaybarLine.h"

#include <absl/time/civil_time.h>

#include "sparefold/presentation/format/GoalFraction.h"
#include "sparefold/presentation/format/GoalProgressFormatting.h"
#include "sparefold/presentation/format/MoneyFormatting.h"
#include "sparefold/translation/Text.h"

namespace sparefold::widgets {
namespace {

// The tooltip's first line: the week's kept amount and how many Diffs hold it.
std::string weekLine(std::string_view kept, std::int64_t count) {
  // TRANSLATORS: a status bar's tooltip; {} is the amount kept this week.
  if (count < 1) return translation::trf("This Week: {} kept, No Diffs logged yet", {kept});
  // TRANSLATORS: a status bar's tooltip; {0} is the amount kept this week, {1} the number of Diffs.
  return translation::trnf("This Week: {0} kept, {1} Diff logged", "This Week: {0} kept, {1} Diffs logged",
                           static_cast<unsigned long>(count), {kept, std::to_string(count)});
}

std::string goalLine(const Goal& goal, const presentation::MoneyFormatter& money) {
  return translation::trf(
      // TRANSLATORS: a status bar's tooltip: {0} is the goal's name, {1} how far along it is (42%), {2}
      // the amount credited to it and {3} its target.
      "{0}: {1} ({2} of {3})",
      {goal.name(), presentation::GoalProgressFormatting::percent(presentation::GoalFraction::of(goal), money.locale()),
       presentation::MoneyFormatting::isolatedLTR(money.rawString(goal.allocatedCents().cents, false)),
       presentation::MoneyFormatting::isolatedLTR(money.rawString(goal.targetCents().cents, false))});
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
  if (snapshot.isHidden) {
    return WaybarLine{translation::tr("Hidden"), translation::tr("Hidden while Sparefold is locked."), "hidden", 0};
  }
  const Money total = snapshot.currentWeek.diffCents;
  WaybarLine line;
  line.text = money.weekTotalOrReady(total.cents);
  line.tooltip = weekLine(presentation::MoneyFormatting::isolatedLTR(money.rawString(total.cents, true)),
                          snapshot.currentWeek.decisionCount);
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
