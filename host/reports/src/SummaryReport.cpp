#include "sparefold/host/reports/SummaryReport.h"

#include "ReportParts.h"
#include "sparefold/calendar/PeriodKeys.h"
#include "sparefold/documents/WidgetLedger.h"
#include "sparefold/documents/preferences/PreferencesSuite.h"
#include "sparefold/json/Writer.h"
#include "sparefold/translation/Text.h"

namespace sparefold::host {

// The same digest the This Week widget shows, so the terminal and the widget always agree. The lock
// plays no part: the person at the terminal is the one who set it.
SummaryReport SummaryReport::make(const ReportContext& context) {
  documents::WidgetLedger::Snapshot digest =
      documents::WidgetLedger::snapshot(context.state, documents::PreferencesSuite{}, context.now, context.calendar);
  DayKey firstDay = PeriodKeys::startOfWeek(PeriodKeys::dayKey(context.now, context.calendar), context.calendar);
  return SummaryReport{.week = WeekTotal::starting(std::move(digest.currentWeek), firstDay),
                       .recentDiffs = std::move(digest.recentDiffs),
                       .waitingCheckIns = std::move(digest.waitingPlans),
                       .nextCheckIn = std::move(digest.nextScheduledPlan)};
}

std::string SummaryReport::table(const ReportContext& context) const {
  std::string text = reports::title(translation::tr("This week"), context) + reports::weekLine(week, context);
  if (!week.total.byCategory.empty())
    text += "\n" + reports::categoryTable(week.total.byCategory, context).render(context.colour);
  if (!recentDiffs.empty()) {
    text += "\n" + reports::title(translation::tr("Recent Diffs"), context) +
            reports::diffTable(recentDiffs, context).render(context.colour);
  }
  return text + "\n" + reports::checkInLines(waitingCheckIns, nextCheckIn, context);
}

}  // namespace sparefold::host

namespace sparefold::json {

using namespace sparefold::host;  // the records this file reads and writes, by their own names

void Codec<SummaryReport>::encode(Writer& writer, const SummaryReport& report) {
  writer.object()
      .field("week", report.week)
      .field("recentDiffs", report.recentDiffs)
      .field("waitingCheckIns", report.waitingCheckIns)
      .field("nextCheckIn", report.nextCheckIn);
}

}  // namespace sparefold::json
