/*
 * Turns each report command into a CommandOutput: a report is made from the ReportContext, then
 * returned as one line of JSON or as a terminal table. History and year check their options before
 * making a report and write any chart before the text is returned, so a refused or failed chart
 * yields no report. An opened link is parsed by HostLink and dispatched by its route, either to
 * the week and goals commands or to the small views built here. Failures carry one of the two
 * codes below.
 */
#include "sparefold/host/reports/ReportCommand.h"

#include "ReportParts.h"
#include "sparefold/host/reports/CaseWords.h"
#include "sparefold/host/reports/GoalsReport.h"
#include "sparefold/host/reports/HistoryReport.h"
#include "sparefold/host/reports/HostLink.h"
#include "sparefold/host/reports/MilestonesReport.h"
#include "sparefold/host/reports/SummaryReport.h"
#include "sparefold/host/reports/TerminalText.h"
#include "sparefold/host/reports/WeekReport.h"
#include "sparefold/host/reports/WeeklyChart.h"
#include "sparefold/host/reports/YearReport.h"
#include "sparefold/json/CaseNames.h"
#include "sparefold/plans/CheckInSnooze.h"
#include "sparefold/plans/PlanState.h"
#include "sparefold/translation/Text.h"

namespace sparefold::host {
namespace {

using translation::tr;
using translation::trf;

constexpr int failed = 1;  // the ledger lacks what was asked for, or a file cannot be written
// The arguments themselves are refused: a number out of range, a chart path WeeklyChart does not
// accept, or a link HostLink does not parse.
constexpr int usage = 2;

template <class Report>
CommandOutput jsonOutput(const Report& report) {
  auto text = reports::jsonLine(report);
  if (!text)
    return CommandOutput::failure(failed, trf("the report cannot be written as JSON: {}", {text.error().description}));
  // jsonLine has already ended the text with a newline, so none is added here.
  return CommandOutput::success(std::move(*text));
}

// Report needs both a table(context) method and a JSON encoding, whichever way `json` is set,
// because both branches are compiled.
template <class Report>
CommandOutput shown(const Report& report, const ReportContext& context, bool json) {
  return json ? jsonOutput(report) : CommandOutput::success(report.table(context));
}

// The report, and its chart when one was asked for; a chart that cannot be written fails the command.
template <class Report>
CommandOutput withChart(const Report& report, const ReportContext& context, bool json,
                        const std::optional<std::filesystem::path>& chart, const WeeklyChart& drawing) {
  if (chart) {
    // The context may come without a chart writer, so it is tested before the call.
    if (!context.writeChart) return CommandOutput::failure(failed, tr("--chart: this program draws no pictures"));
    if (auto written = context.writeChart(drawing, *chart, context.money); !written) {
      return CommandOutput::failure(failed, trf("--chart: {}", {written.error()}));
    }
  }
  return shown(report, context, json);
}

// Nullopt means go on: no chart was asked for, or its path is accepted. A value is the finished
// refusal, which the caller returns as it is.
std::optional<CommandOutput> refusedChart(const std::optional<std::filesystem::path>& chart, std::string_view command) {
  if (!chart || WeeklyChart::writable(*chart)) return std::nullopt;
  // TRANSLATORS: {} is the command (history or year), which stays as it is.
  return CommandOutput::failure(usage, trf("{}: --chart must name a .png or .svg file", {command}));
}

// A plan id as one word a shell reads back unchanged, for the commands the check-in suggests.
std::string shellWord(std::string_view text) {
  // Single quotes make a POSIX shell take every character literally except the quote itself. Each
  // quote therefore closes the word, adds an escaped quote and opens it again: it's becomes
  // 'it'\''s', and empty text becomes ''.
  std::string word = "'";
  for (char c : text) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return word + "'";
}

// Shows one plan and the commands that answer or snooze it; nothing in the ledger changes here. A
// well-formed link can still name a plan the ledger does not hold, which is why that case fails
// with `failed` and not `usage`.
CommandOutput checkIn(const ReportContext& context, const std::string& planId) {
  const std::vector<Plan>& plans = context.state.plans;
  auto plan = std::ranges::find(plans, planId, &Plan::id);
  if (plan == plans.end())
    // TRANSLATORS: {} is the plan's id, from the link opened; "open" is the command.
    return CommandOutput::failure(failed, trf("open: no plan {} in the ledger", {TerminalText::shown(planId)}));
  // HostLink refuses an id that shown() would alter, and plan->id equals the link's id, so the
  // quoted word passes through unchanged and the suggested commands name this same plan.
  std::string id = TerminalText::shown(shellWord(plan->id));
  // TRANSLATORS: a check-in's title: {} is the plan's label.
  std::string text = reports::title(trf("Check-in: {}", {plan->label}), context);
  // TRANSLATORS: {0} is the planned amount, {1} the plan's kind and {3} its state (spend, thinking;
  // scheduled, waiting, …), {2} the check-in's local time (YYYY-MM-DD HH:MM).
  text += trf("{0} planned, {1}, check-in {2} ({3})", {context.amount(plan->plannedCents), CaseWords::of(plan->kind),
                                                       TerminalText::localMinute(plan->checkInAt, context.calendar),
                                                       CaseWords::of(PlanState::of(*plan, context.now))}) +
          "\n\n";
  text += "  sparefold plan answer " + id + " bought|skipped\n";
  for (CheckInSnooze snooze : CheckInSnooze::offered(context.now, context.calendar)) {
    // caseName gives the word for the command line, while the sentence above uses CaseWords for
    // the words meant for reading.
    text += "  sparefold plan snooze " + id + " " + std::string(caseName(snooze)) + "\n";
  }
  return CommandOutput::success(std::move(text));
}

// Opening the link logs nothing: it prints how to use the log command, with the current summary
// below.
CommandOutput logView(const ReportContext& context) {
  std::string text = reports::title(tr("Log a Diff"), context) +
                     "  sparefold log AMOUNT [--actual A] [--category C] [--label L] [--note N]\n\n";
  return CommandOutput::success(text + SummaryReport::make(context).table(context));
}

// The address is printed for the user to follow; no browser is started.
CommandOutput feedbackView(const ReportContext& context) {
  return CommandOutput::success(reports::title(tr("Send feedback"), context) + "  " + HostLink::feedbackAddress() +
                                "\n");
}

}  // namespace

CommandOutput ReportCommand::summary(const ReportContext& context, bool json) {
  return shown(SummaryReport::make(context), context, json);
}

CommandOutput ReportCommand::week(const ReportContext& context, bool json) {
  return shown(WeekReport::make(context), context, json);
}

CommandOutput ReportCommand::history(const ReportContext& context, const HistoryOptions& options) {
  if (options.weeks < 1) return CommandOutput::failure(usage, tr("history: --weeks must be at least 1"));
  if (auto refused = refusedChart(options.chart, "history")) return *refused;
  HistoryReport report = HistoryReport::make(context, options.weeks);
  // The chart takes plain WeekTotals, so they are copied out of the report's entries; the report
  // stays whole because it is still to be shown.
  std::vector<WeekTotal> weeks;
  weeks.reserve(report.weeks.size());
  for (const HistoryReport::Week& week : report.weeks) weeks.push_back(week.week);
  // The drawing is built even when no chart was asked for; withChart uses it only when
  // options.chart is set.
  return withChart(report, context, options.json, options.chart, WeeklyChart(tr("Kept per week"), weeks));
}

CommandOutput ReportCommand::year(const ReportContext& context, const YearOptions& options) {
  // The default is filled in before the range check, so a given year and the current one pass the
  // same test: 1 and 9999 are accepted, 0 and 10000 refused.
  std::int64_t year = options.year.value_or(YearReport::currentYear(context));
  if (year < 1 || year > 9999) return CommandOutput::failure(usage, tr("year: YEAR must be between 1 and 9999"));
  if (auto refused = refusedChart(options.chart, "year")) return *refused;
  YearReport report = YearReport::make(context, year);
  return withChart(report, context, options.json, options.chart,
                   // TRANSLATORS: a chart's title: {} is the year.
                   WeeklyChart(trf("Kept per week in {}", {std::to_string(year)}), report.weeks));
}

CommandOutput ReportCommand::goals(const ReportContext& context, bool json) {
  return shown(GoalsReport::make(context), context, json);
}

// The JSON is that of the timeline itself, not of the report around it. shown() would encode the
// same object it prints as a table, so the choice is made here instead.
CommandOutput ReportCommand::milestones(const ReportContext& context, bool json) {
  MilestonesReport report = MilestonesReport::make(context);
  return json ? jsonOutput(report.timeline) : CommandOutput::success(report.table(context));
}

CommandOutput ReportCommand::open(const ReportContext& context, std::string_view link) {
  auto parsed = HostLink::parse(link);
  if (!parsed) return CommandOutput::failure(usage, trf("open: {}", {parsed.error()}));
  switch (parsed->route.value()) {
    // The check-in route is the one HostLink builds with a plan id, so the payload is read in this
    // case alone.
    case HostLink::Route::Case::checkIn: return checkIn(context, parsed->route.payload());
    case HostLink::Route::Case::thisWeek: return ReportCommand::week(context, false);
    case HostLink::Route::Case::goals: return ReportCommand::goals(context, false);
    case HostLink::Route::Case::sendFeedback: return feedbackView(context);
    // A route without a case of its own also ends in the log view.
    case HostLink::Route::Case::addDecision:
    default: return logView(context);
  }
}

}  // namespace sparefold::host
