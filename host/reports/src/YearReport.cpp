#include "sparefold/host/reports/YearReport.h"

#include <algorithm>
#include <ranges>

#include "ReportParts.h"
#include "sparefold/calendar/MonthKey.h"
#include "sparefold/calendar/PeriodKeys.h"
#include "sparefold/history/HistoryWeeks.h"
#include "sparefold/host/reports/DiffName.h"
#include "sparefold/host/reports/TerminalTable.h"
#include "sparefold/host/reports/TerminalText.h"
#include "sparefold/json/Writer.h"
#include "sparefold/translation/Text.h"

namespace sparefold::host {
namespace {

using translation::tr;
using translation::trf;
using translation::trnf;

// The Diffs the year in review counts for `year`, asked of the review itself one Diff at a time, so
// that the weeks shown and the summary never disagree about which year a Diff belongs to.
std::vector<Decision> decisionsOf(std::int64_t year, std::span<const Decision> decisions) {
  std::vector<Decision> ofYear;
  for (const Decision& decision : decisions) {
    // A summary over a span of one decision counts either that decision or nothing, so a count of
    // 1 means it belongs to the year. Goals play no part here and are passed empty.
    if (YearInReview::summary(year, std::span(&decision, 1), {}).diffCount == 1) ofYear.push_back(decision);
  }
  return ofYear;
}

}  // namespace

std::int64_t YearReport::currentYear(const ReportContext& context) {
  auto month = MonthKey::parseComponents(PeriodKeys::monthKey(context.now, context.calendar).value());
  // Should the month key not parse, 1970 stands in, so callers get a year in either case.
  return month ? month->year : 1970;
}

YearReport YearReport::make(const ReportContext& context, std::int64_t year) {
  // The summary sees the whole ledger and selects the year itself. The weeks need the selection
  // made beforehand, so a week that crosses New Year keeps its seven-day range but totals just the
  // Diffs of this year.
  YearReport report{.summary = YearInReview::summary(year, context.state.decisions, context.state.goals), .weeks = {}};
  std::vector<HistoryWeekSection> sections =
      HistoryWeeks::sections(decisionsOf(year, context.state.decisions), context.now, context.calendar);
  // Walked backwards, so the report holds the weeks in the opposite order to the history. Both
  // table and the JSON keep that order.
  for (HistoryWeekSection& section : sections | std::views::reverse) {
    report.weeks.push_back(
        WeekTotal::starting(std::move(section.total), PeriodKeys::dayKey(section.weekStart, context.calendar)));
  }
  return report;
}

std::string YearReport::table(const ReportContext& context) const {
  const std::string year = std::to_string(summary.year);
  // TRANSLATORS: the year in review's title: {} is the year.
  std::string text = reports::title(trf("{} in review", {year}), context);
  // TRANSLATORS: {0} is the money kept in the year, {1} the number of Diffs.
  text += trnf("Kept {0} in {1} Diff", "Kept {0} in {1} Diffs", static_cast<unsigned long>(summary.diffCount),
               {context.amount(summary.keptCents), std::to_string(summary.diffCount)}) +
          "\n";
  if (summary.biggest) {
    const Decision& biggest = *summary.biggest;
    // TRANSLATORS: {0} is the Diff's label, {1} the money it kept, {2} its day (YYYY-MM-DD).
    text += trf("Biggest Diff: {0}, {1} on {2}", {TerminalText::shown(DiffName::of(biggest)),
                                                  context.amount(biggest.diffCents()), biggest.dayKey().value()}) +
            "\n";
  }
  // TRANSLATORS: {} is the number of goals reached in the year.
  text += trf("Goals reached: {}", {std::to_string(summary.goalsReached)}) + "\n";
  // TRANSLATORS: the weeks' column headings: the week, its number of Diffs and the money kept.
  TerminalTable table({{.heading = tr("Week")},
                       {.heading = tr("Diffs"), .align = TerminalTable::Align::right},
                       {.heading = tr("Kept"), .align = TerminalTable::Align::right, .money = true}});
  for (const WeekTotal& week : weeks) {
    table.add({week.firstDay.value() + " – " + week.lastDay.value(), std::to_string(week.total.decisionCount),
               context.amount(week.total.diffCents)});
  }
  if (!table.empty()) text += "\n" + table.render(context.colour);
  return text;
}

}  // namespace sparefold::host

namespace sparefold::json {

using namespace sparefold::host;  // the records this file reads and writes, by their own names

void Codec<YearReport>::encode(Writer& writer, const YearReport& report) {
  writer.object()
      .field("year", report.summary.year)
      .field("keptCents", report.summary.keptCents)
      .field("diffCount", report.summary.diffCount)
      .field("biggest", report.summary.biggest)
      .field("goalsReached", report.summary.goalsReached)
      .field("weeks", report.weeks);
}

}  // namespace sparefold::json
