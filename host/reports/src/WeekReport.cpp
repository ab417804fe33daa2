/*
 * Reports the current week, with its totals and the decisions in it, as a terminal table or as
 * JSON. The first day, the totals and the list are all worked out from the same context.now and
 * calendar, which keeps them on one week; a change to one of these must be made to the others.
 */
#include "sparefold/host/reports/WeekReport.h"

#include "ReportParts.h"
#include "sparefold/calendar/PeriodKeys.h"
#include "sparefold/json/Writer.h"
#include "sparefold/totals/LedgerIndex.h"
#include "sparefold/translation/Text.h"

namespace sparefold::host {

WeekReport WeekReport::make(const ReportContext& context) {
  LedgerIndex index(context.state.decisions);
  DayKey firstDay = PeriodKeys::startOfWeek(PeriodKeys::dayKey(context.now, context.calendar), context.calendar);
  return WeekReport{.week = WeekTotal::starting(index.thisWeek(context.now, context.calendar), firstDay),
                    .decisions = reports::newestFirst(index.thisWeekDecisions(context.now, context.calendar))};
}

std::string WeekReport::table(const ReportContext& context) const {
  std::string text = reports::title(translation::tr("This week"), context) + reports::weekLine(week, context);
  if (!week.total.byCategory.empty())
    text += "\n" + reports::categoryTable(week.total.byCategory, context).render(context.colour);
  // An empty section is left out along with its blank line; with both empty, only the title and
  // the week line remain.
  if (!decisions.empty()) text += "\n" + reports::diffTable(decisions, context).render(context.colour);
  return text;
}

}  // namespace sparefold::host

namespace sparefold::json {

using namespace sparefold::host;  // the records this file reads and writes, by their own names

void Codec<WeekReport>::encode(Writer& writer, const WeekReport& report) {
  writer.object().field("week", report.week).field("decisions", report.decisions);
}

}  // namespace sparefold::json
