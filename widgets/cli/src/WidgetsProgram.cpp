/*
 * Carries out one parsed command and returns its exit status. Most answers are built as a JSON
 * string from a request, by way of a provider or query and WidgetOutput, and then printed once.
 * The timeline and waybar builders also return the instant at which to ask again, so the same
 * functions serve a single print and the following loop. Commands that draw or open the
 * application are passed to a callback in the environment.
 */
#include "sparefold/widgets/cli/WidgetsProgram.h"

#include "sparefold/shell/ExitStatus.h"
#include "sparefold/widgets/cli/FollowLoop.h"
#include "sparefold/widgets/cli/ProgramClock.h"
#include "sparefold/widgets/cli/WaybarLine.h"
#include "sparefold/widgets/cli/WidgetOutput.h"
#include "sparefold/widgets/views/providers/GoalProvider.h"
#include "sparefold/widgets/views/providers/GoalQuery.h"
#include "sparefold/widgets/views/providers/LogADiffProvider.h"
#include "sparefold/widgets/views/providers/ThisWeekProvider.h"

namespace sparefold::widgets {
namespace {

using Command = Invocation::Command;

// The Log a Diff case leaves the switch for the shared return at the end, so every path returns an
// entry. The two functions below are built the same way.
std::string placeholder(const Invocation& invocation, const WidgetRequest& request) {
  const WidgetOutput output(request.calendar);
  switch (invocation.kind) {
    case WidgetKind::thisWeek: return output.entry(ThisWeekProvider::placeholder(request));
    case WidgetKind::goal: return output.entry(GoalProvider::placeholder(request));
    case WidgetKind::logADiff: break;
  }
  return output.entry(LogADiffProvider::placeholder(request));
}

// The request is taken by value because the preview flag is set on it before a provider sees it.
std::string snapshot(const Invocation& invocation, WidgetRequest request) {
  const WidgetOutput output(request.calendar);
  request.isPreview = invocation.gallery;
  switch (invocation.kind) {
    case WidgetKind::thisWeek: return output.entry(ThisWeekProvider::snapshot(request));
    case WidgetKind::goal: return output.entry(GoalProvider::snapshot(invocation.goalConfiguration(), request));
    case WidgetKind::logADiff: break;
  }
  return output.entry(LogADiffProvider::snapshot(request));
}

// The timeline as printed, and when the desktop would ask again.
template <class Entry>
FollowLoop::Answer timelineAnswer(const Timeline<Entry>& timeline, const WidgetOutput& output) {
  return FollowLoop::Answer{output.timeline(timeline), timeline.policy.after};
}

FollowLoop::Answer timeline(const Invocation& invocation, const WidgetRequest& request) {
  const WidgetOutput output(request.calendar);
  switch (invocation.kind) {
    case WidgetKind::thisWeek: return timelineAnswer(ThisWeekProvider::timeline(request), output);
    case WidgetKind::goal:
      return timelineAnswer(GoalProvider::timeline(invocation.goalConfiguration(), request), output);
    case WidgetKind::logADiff: break;
  }
  return timelineAnswer(LogADiffProvider::timeline(request), output);
}

// The three lists of one reading of the ledger, so they agree with each other.
std::string goals(const Invocation& invocation, const WidgetRequest& request) {
  const documents::WidgetLedger::Snapshot snapshot = request.loadSnapshot();
  WidgetOutput::GoalLists lists{GoalQuery::suggestedEntities(snapshot), GoalQuery::defaultResult(snapshot), {}};
  // The wanted ids are looked up in the snapshot already loaded; reading the ledger again here
  // could give lists from two different states.
  if (invocation.ids) lists.byId = GoalQuery::entities(*invocation.ids, snapshot);
  return WidgetOutput::goals(lists);
}

// The entry is a named local so that it outlives the goal pointer handed to WaybarLine::of. The
// next instant is the coming midnight in the calendar's zone, or a day ahead when the wall clock
// cannot be told.
FollowLoop::Answer waybar(const Invocation& invocation, const WidgetRequest& request) {
  const GoalWidgetEntry entry{request.now, request.loadSnapshot(), invocation.goalID};
  return FollowLoop::Answer{
      WidgetOutput::waybar(WaybarLine::of(entry.snapshot, entry.goal(), invocation.ledgerMoney())),
      WaybarLine::changesAt(request.now, request.calendar)};
}

// The answer printed again whenever it changes, read at the clock's time: the real one, or one that
// starts at --now and runs on.
int follow(const Invocation& invocation, const WidgetsProgram::Environment& environment) {
  // The clock is made once, before the loop. Starting it again for each question would hold a
  // given start time still instead of letting it run on.
  const ProgramClock clock = invocation.now ? ProgramClock::startingAt(*invocation.now) : ProgramClock{};
  // The suite, and the program's own preferences file that stands in for what the suite lacks.
  const FollowLoop::Watched watched{
      documents::SharedContainer::desktopAppDirectory(invocation.overrides),
      {invocation.overrides.preferencesFile.value_or(documents::SharedContainer::suiteFile()),
       documents::SharedContainer::standardPreferencesFile(WidgetsProgram::program.name)}};
  // Each question builds a new request and overwrites its time from the clock that the loop also
  // receives, so both work from the same time. The captures are references, which holds because
  // the loop returns before these locals end. Only waybar and timeline come here, hence the
  // two-way choice.
  const FollowLoop::Ask ask = [&invocation, &clock] {
    WidgetRequest request = invocation.request();
    request.now = clock.now();
    return invocation.command == Command::waybar ? waybar(invocation, request) : timeline(invocation, request);
  };
  return FollowLoop::run(watched, clock, ask, environment.outDescriptor, environment.err);
}

// A JSON answer, laid out for a person on a terminal.
int printed(const std::string& json, const WidgetsProgram::Environment& environment) {
  // Indentation is added for a terminal only; a pipe gets the JSON as encoded, so programs that
  // read one answer per line can use it.
  environment.out << (environment.outIsTerminal ? indented(json) : json) << '\n';
  return shell::ExitStatus::done;
}

}  // namespace

// Without follow, timeline and waybar print just the line and drop the instant to ask again. Help
// and version text is written as it stands, with no line break added.
int WidgetsProgram::run(const Invocation& invocation, const Environment& environment) {
  switch (invocation.command) {
    case Command::help: environment.out << help(invocation.helpTopic); return shell::ExitStatus::done;
    case Command::version: environment.out << program.versionLine(); return shell::ExitStatus::done;
    case Command::kinds: return printed(WidgetOutput::kinds(), environment);
    case Command::placeholder: return printed(placeholder(invocation, invocation.request()), environment);
    case Command::snapshot: return printed(snapshot(invocation, invocation.request()), environment);
    case Command::timeline:
      if (invocation.follow) return follow(invocation, environment);
      return printed(timeline(invocation, invocation.request()).line, environment);
    case Command::goals: return printed(goals(invocation, invocation.request()), environment);
    case Command::waybar:
      if (invocation.follow) return follow(invocation, environment);
      return printed(waybar(invocation, invocation.request()).line, environment);
    case Command::checkIn:
    case Command::logADiff:
    case Command::render:
    // These four commands share one callback, whose result becomes the exit status.
    case Command::watch: return environment.handOverToDesktop();
  }
  // Reached only when the command matches none of the cases above.
  return shell::ExitStatus::usageError;
}

}  // namespace sparefold::widgets
