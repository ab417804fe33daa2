/*
 * Registers the commands that show the ledger and connects them to the report functions. A handler
 * reads its options first, then passes a callback to one shared function, which loads the ledger,
 * brings it up to now in memory, runs the callback and turns its result into printed text or an
 * error. Mistyped numbers are thus refused before the ledger is read. Opening a link has one extra
 * step after a successful report: it may record that the feedback link was opened.
 */
#include <iostream>

#include "CommandSupport.h"
#include "sparefold/host/CommandRegistry.h"
#include "sparefold/host/FeedbackPromptFile.h"
#include "sparefold/host/RecurringCatchUp.h"
#include "sparefold/host/reports/HostLink.h"
#include "sparefold/host/reports/ReportCommand.h"
#include "sparefold/translation/Text.h"

namespace sparefold::host {
namespace {

// Runs a report on the ledger as it is now and prints its answer. Reports read and never write, but
// show the ledger brought up to now as the next change will write it: a recurring Diff whose period
// has ended is in this week's total already, under the id it will keep.
template <class Report>
std::expected<void, CommandError> report(HostSession& session, Report run) {
  auto document = session.store.readToShow();
  // Only a failed read ends the command. A partial ledger gives a warning on standard error, which
  // keeps the notice out of session.out, where the report or its JSON is written.
  if (!document) return std::unexpected(document.error());
  // A ledger that does not read whole is shown as far as it reads, never as if it were whole.
  if (document->partial) std::cerr << "sparefold: " << *document->partial << '\n';
  // Works on the state held in document, and nothing here writes that back. It must come before
  // the report runs, or the totals would lack the periods that have ended since the last change.
  RecurringCatchUp::apply(document->state, session.now, session.calendar);
  const ReportContext context{document->state, session.calendar, session.now,
                              session.money,   session.colour,   session.drawing.writeChart};
  const CommandOutput output = run(context);
  // A failing report has its error text returned and its regular output dropped, so no half answer
  // is printed. Status 2 becomes a usage error and any other non-zero status an input error.
  if (output.status != 0) {
    std::string message = output.error;
    // Removes one closing line break, so "no such plan\n" becomes "no such plan" and whoever
    // prints the error decides how the line ends.
    if (message.ends_with('\n')) message.pop_back();
    return std::unexpected(output.status == 2 ? CommandError::usage(message)
                                              : CommandError{CommandError::Kind::input, message});
  }
  session.out << output.out;
  return {};
}

// An empty result means that no chart was asked for. history and year share this, so both take the
// option in the same way.
std::optional<std::filesystem::path> chartOf(const Arguments& arguments) {
  if (auto chart = arguments.value("chart")) return std::filesystem::path(*chart);
  return std::nullopt;
}

std::expected<void, CommandError> summary(HostSession& session, const Arguments&) {
  // The callback captures by reference, here and in the handlers below. That works because report
  // calls it before returning and does not keep it.
  return report(session, [&](const ReportContext& context) { return ReportCommand::summary(context, session.json); });
}

std::expected<void, CommandError> week(HostSession& session, const Arguments&) {
  return report(session, [&](const ReportContext& context) { return ReportCommand::week(context, session.json); });
}

std::expected<void, CommandError> history(HostSession& session, const Arguments& arguments) {
  ReportCommand::HistoryOptions options{.json = session.json, .chart = chartOf(arguments)};
  // Without the option, the number of weeks stays at what HistoryOptions sets by default.
  if (auto weeks = arguments.value("weeks")) {
    auto count = commandsupport::readCount("weeks", *weeks);
    if (!count) return std::unexpected(count.error());
    options.weeks = *count;
  }
  return report(session, [&](const ReportContext& context) { return ReportCommand::history(context, options); });
}

std::expected<void, CommandError> year(HostSession& session, const Arguments& arguments) {
  ReportCommand::YearOptions options{.json = session.json, .chart = chartOf(arguments)};
  // Looking at the first positional needs this test, because the year may be left out. A second
  // one is not looked at; the registration allows at most one.
  if (!arguments.positionals().empty()) {
    auto number = commandsupport::readCount("year", arguments.positionals().front());
    if (!number) return std::unexpected(number.error());
    options.year = *number;
  }
  return report(session, [&](const ReportContext& context) { return ReportCommand::year(context, options); });
}

std::expected<void, CommandError> goals(HostSession& session, const Arguments&) {
  return report(session, [&](const ReportContext& context) { return ReportCommand::goals(context, session.json); });
}

std::expected<void, CommandError> milestones(HostSession& session, const Arguments&) {
  return report(session,
                [&](const ReportContext& context) { return ReportCommand::milestones(context, session.json); });
}

// Does nothing unless the link parses and leads to the feedback route. A failure to record is only
// a warning on standard error, since the user has already been shown what the link leads to and
// the command has done its job.
void recordFeedbackAsk(const HostSession& session, std::string_view link) {
  auto opened = HostLink::parse(link);
  if (!opened || opened->route.value() != HostLink::Route::Case::sendFeedback) return;
  auto recorded = FeedbackPromptFile(session.store).recordLinkOpened(session.now);
  if (!recorded) std::cerr << "sparefold: " << recorded.error().message << '\n';
}

std::expected<void, CommandError> open(HostSession& session, const Arguments& arguments) {
  // Taking the first positional without a test relies on the registration of this command, which
  // demands exactly one. Lowering that minimum would make this read from an empty list.
  const std::string& link = arguments.positionals().front();
  auto shown = report(session, [&](const ReportContext& context) { return ReportCommand::open(context, link); });
  // Runs only after the report succeeded, so a link that could not be shown is not recorded as
  // opened.
  if (shown) recordFeedbackAsk(session, link);
  return shown;
}

}  // namespace

// The entries carry rules that the handlers depend on: the limits on positionals, and option names
// that must match the strings the handlers ask for. Renaming "weeks" or "chart" in one place alone
// would separate the option from its reader.
void addReportCommands(CommandRegistry& registry) {
  registry.add({
      .name = "summary",
      .summary = translation::translatable("this week at a glance (also what \"sparefold\" alone shows)"),
      .details = translation::translatable(
          "This week's total and count, its categories, the newest Diffs and the next check-in.\n"
          "--json: {{\"week\", \"recentDiffs\", \"waitingCheckIns\", \"nextCheckIn\"}}."),
      .run = summary,
  });
  registry.add({
      .name = "week",
      .summary = translation::translatable("this week's Diffs, newest first"),
      .details = translation::translatable("--json: {{\"week\", \"decisions\"}}."),
      .run = week,
  });
  registry.add({
      .name = "history",
      .synopsis = "[--weeks N] [--chart FILE.png|FILE.svg]",
      .summary = translation::translatable("the newest weeks with Diffs, and their recap"),
      .details =
          translation::translatable("N weeks with Diffs (8 unless given); --chart draws them as a weekly bar chart.\n"
                                    "--json: {{\"weeks\": [{{\"week\", \"weekStart\", \"decisions\"}}], \"recap\"}}."),
      .options = {{"weeks"}, {"chart"}},
      .run = history,
  });
  // Only a maximum is set, which makes the year optional; the handler leaves its option untouched
  // when none is typed.
  registry.add({
      .name = "year",
      .synopsis = "[YEAR] [--chart FILE.png|FILE.svg]",
      .summary = translation::translatable("a year in review (this year unless given)"),
      .details = translation::translatable(
          "--chart draws its weeks as a bar chart.\n"
          "--json: {{\"year\", \"keptCents\", \"diffCount\", \"biggest\", \"goalsReached\", \"weeks\"}}."),
      .options = {{"chart"}},
      .maximumPositionals = 1,
      .run = year,
  });
  registry.add({
      .name = "goals",
      .summary = translation::translatable("each goal's progress, pace and projected date"),
      .details = translation::translatable("--json: {{\"goals\": [...], \"trackingStartedAt\", \"annualPaceCents\"}}."),
      .run = goals,
  });
  registry.add({
      .name = "milestones",
      .summary = translation::translatable("the milestones reached and the next ones"),
      .details = translation::translatable("--json: {{\"reached\", \"nextMoney\", \"nextCount\"}}."),
      .run = milestones,
  });
  // Equal minimum and maximum demand exactly one link, which lets the handler take it without
  // checking.
  registry.add({
      .name = "open",
      .synopsis = "LINK",
      .summary = translation::translatable("show the place a sparefold:// link leads to"),
      .details = translation::translatable(
          "The links of the widgets, voice answers and notifications: sparefold://log, week, goals,\n"
          "feedback, and sparefold://route/check-in?plan=ID… or route/add-decision?…. The desktop\n"
          "entry installed with sparefold runs this in a terminal when such a link is opened."),
      .minimumPositionals = 1,
      .maximumPositionals = 1,
      .run = open,
  });
}

}  // namespace sparefold::host
