#include "sparefold/host/reports/HistoryReport.h"

#include <algorithm>

#include "ReportParts.h"
#include "sparefold/calendar/PeriodKeys.h"
#include "sparefold/history/HistoryWeeks.h"
#include "sparefold/host/reports/TerminalTable.h"
#include "sparefold/json/Writer.h"
#include "sparefold/translation/Text.h"

namespace sparefold::host {

using translation::tr;
using translation::trf;
using translation::trnf;

HistoryReport HistoryReport::make(const ReportContext& context, std::int64_t weekLimit) {
  HistoryReport report{.weeks = {}, .recap = HistoryRecap::make(context.state.decisions)};
  std::vector<HistoryWeekSection> sections =
      HistoryWeeks::sections(context.state.decisions, context.now, context.calendar);
  auto shown = static_cast<std::size_t>(std::clamp<std::int64_t>(weekLimit, 0, std::ssize(sections)));
  for (HistoryWeekSection& section : std::span(sections).first(shown)) {
    // The week starts on the day of its noon, which is the first day as its own key counts weeks.
    DayKey firstDay = PeriodKeys::dayKey(section.weekStart, context.calendar);
    report.weeks.push_back(Week{.week = WeekTotal::starting(std::move(section.total), firstDay),
                                .weekStart = section.weekStart,
                                .decisions = std::move(section.decisions)});
  }
  return report;
}

std::string HistoryReport::table(const ReportContext& context) const {
  // TRANSLATORS: the weeks' column headings: the week, its number of Diffs and the money kept.
  TerminalTable table({{.heading = tr("Week")},
                       {.heading = tr("Diffs"), .align = TerminalTable::Align::right},
                       {.heading = tr("Kept"), .align = TerminalTable::Align::right, .money = true}});
  for (const Week& shown : weeks) {
    table.add({shown.week.firstDay.value() + " – " + shown.week.lastDay.value(),
               std::to_string(shown.week.total.decisionCount), context.amount(shown.week.total.diffCents)});
  }
  std::string text = reports::title(tr("History"), context);
  if (!table.empty()) text += table.render(context.colour) + "\n";
  return text + recapLine(context) + "\n";
}

std::string HistoryReport::recapLine(const ReportContext& context) const {
  const auto diffs = static_cast<unsigned long>(recap.decisionCount);
  // TRANSLATORS: the count of Diffs in the weeks shown: {} is the number.
  const std::string diffCount = trnf("{} Diff", "{} Diffs", diffs, {std::to_string(recap.decisionCount)});
  // TRANSLATORS: {0} is the number of weeks shown, {1} their Diffs ("5 Diffs"), {2} the money kept in them.
  return trnf("{0} week, {1}, {2} kept", "{0} weeks, {1}, {2} kept", static_cast<unsigned long>(recap.weekCount),
              {std::to_string(recap.weekCount), diffCount, context.amount(recap.totalKept)});
}

}  // namespace sparefold::host

namespace sparefold::json {

using namespace sparefold::host;  // the records this file reads and writes, by their own names

void Codec<HistoryReport>::encode(Writer& writer, const HistoryReport& report) {
  writer.object().field("weeks", report.weeks).field("recap", report.recap);
}

void Codec<HistoryReport::Week>::encode(Writer& writer, const HistoryReport::Week& week) {
  writer.object().field("week", week.week).field("weekStart", week.weekStart).field("decisions", week.decisions);
}

void Codec<HistoryRecap>::encode(Writer& writer, const HistoryRecap& recap) {
  writer.object()
      .field("weekCount", recap.weekCount)
      .field("decisionCount", recap.decisionCount)
      .field("totalKept", recap.totalKept);
}

}  // namespace sparefold::json
