/*
 * Runs one command line from its words to an exit status. The global options are split off first;
 * the words left name a command in the registry and carry its arguments. runCommand checks those,
 * then builds the session, with its store, clock and money format, that the command works on.
 * Failures travel back as a CommandError to run, the one place that prints them and picks the
 * status.
 */
#include "sparefold/host/HostProgram.h"

#include <absl/time/clock.h>

#include <ostream>
#include <vector>

#include "sparefold/documents/SharedContainer.h"
#include "sparefold/documents/WidgetLedger.h"
#include "sparefold/host/AppLock.h"
#include "sparefold/host/LedgerCurrency.h"
#include "sparefold/host/TimeInput.h"
#include "sparefold/shell/Arguments.h"
#include "sparefold/shell/ExitStatus.h"
#include "sparefold/shell/Program.h"
#include "sparefold/translation/Text.h"

namespace sparefold::host {
namespace {

using translation::tr;
using translation::trf;

constexpr shell::Program program{"sparefold"};

// The options every command takes, wherever they stand before a "--"; the words they leave are the
// command's. Given again, the last one counts.
constexpr shell::Option globalTable[] = {
    {.name = "data-dir"}, {.name = "preferences"}, {.name = "now"}, {.name = "json", .takesValue = false},
    shell::helpOption(),  shell::versionOption(),
};

// The global options as typed, with the words left for the command, its name included, in `rest`.
struct GlobalOptions {
  documents::SharedContainer::Overrides overrides;
  std::optional<std::string> now;
  bool json = false;
  shell::Arguments::Request request = shell::Arguments::Request::work;
  std::vector<std::string> rest;
};

std::expected<GlobalOptions, CommandError> globalOptions(std::span<const std::string> words) {
  const std::vector<std::string_view> views(words.begin(), words.end());
  // passesOn lets options missing from the global table through to the positionals, where the
  // command's own parser meets them.
  auto parsed = shell::Arguments::parse(views, globalTable, {.repeatsAllowed = true, .passesOn = true});
  if (!parsed) return std::unexpected(CommandError::usage(std::move(parsed.error())));
  GlobalOptions options{.overrides = {},
                        .now = parsed->value("now"),
                        .json = parsed->has("json"),
                        .request = parsed->request(),
                        .rest = parsed->positionals()};
  options.overrides.dataDirectory = parsed->value("data-dir");
  options.overrides.preferencesFile = parsed->value("preferences");
  return options;
}

void printOverview(std::ostream& out, const CommandRegistry& registry) {
  // TRANSLATORS: the start of the usage line; option names and words in capitals stay as they are.
  out << trf("Usage: {}", {"sparefold [--data-dir DIR] [--preferences FILE] [--now WHEN] [--json] COMMAND [ARGUMENTS]"})
      << "\n\n"
      << tr("Keeps the Sparefold ledger on this computer and the documents the widgets, voice actions and\n"
            "notifications read.")
      << "\n\n"
      << tr("Commands:") << '\n';
  for (const Command& command : registry.commands()) {
    // Pads names to a column of 16: "lock" gets 12 spaces, while a name of 16 characters or more
    // still gets one, so it never runs into its summary.
    std::string name(command.name);
    out << "  " << name << std::string(name.size() < 16 ? 16 - name.size() : 1, ' ') << tr(command.summary) << '\n';
  }
  // TRANSLATORS: option names, words in capitals, quoted commands and the folder stay as they are.
  out << '\n'
      << tr("\"sparefold COMMAND --help\" describes a command. --data-dir replaces the folder\n"
            "(~/.local/share/Sparefold), --preferences the preferences file, --now the current time\n"
            "(an RFC 3339 time or YYYY-MM-DDTHH:MM), --json answers with the JSON form of the records.\n"
            "While the app lock is on, every command but \"lock\" asks for the passcode first.")
      << '\n';
}

void printHelp(std::ostream& out, const Command& command) {
  std::string usage = "sparefold " + std::string(command.name);
  if (!command.synopsis.empty()) usage += " " + std::string(command.synopsis);
  out << trf("Usage: {}", {usage}) << "\n\n" << tr(command.summary) << ".\n";
  if (*command.details != '\0') out << '\n' << trf(command.details, {}) << '\n';
}

// A given time stands in for the clock throughout the session and is read in the user's calendar;
// a malformed one is an error, with no fall back to the clock.
std::expected<Instant, CommandError> currentInstant(const std::optional<std::string>& now,
                                                    const UserCalendar& calendar) {
  if (!now) return Instant::fromTime(absl::Now());
  return TimeInput::read("now", *now, calendar);
}

// `rest` must not be empty, since the error for an unknown command quotes its first word; run sees
// to that by filling in "summary".
std::expected<void, CommandError> runCommand(const GlobalOptions& options, const CommandRegistry& registry,
                                             const HostProgram::Terminal& terminal) {
  auto match = registry.find(options.rest);
  // TRANSLATORS: {} is the word typed where a command's name was expected.
  if (!match) return std::unexpected(CommandError::usage(trf("unknown command \"{}\"", {options.rest.front()})));
  const Command& command = *match->command;
  // Help is answered before the arguments are checked and the store is opened, so it needs neither
  // a ledger nor the passcode.
  if (options.request == shell::Arguments::Request::help) {
    printHelp(terminal.out, command);
    return {};
  }
  // Skips the words that made up the command's name: with nameWords at 2, parsing starts at the
  // third word.
  auto arguments = Arguments::parse(std::span(options.rest).subspan(match->nameWords), command.options);
  if (!arguments) return std::unexpected(arguments.error());
  std::size_t count = arguments->positionals().size();
  // Both bounds are inclusive.
  if (count < command.minimumPositionals || count > command.maximumPositionals) {
    // Only the synopsis's first line goes into the error; without a line break find gives npos and
    // the whole synopsis is taken.
    const std::string usage = "sparefold " + std::string(command.name) + " " +
                              std::string(command.synopsis.substr(0, command.synopsis.find('\n')));
    // TRANSLATORS: an error's start of the usage line (lower case, as errors start); {} is the command
    // with its arguments, which stay as they are.
    return std::unexpected(CommandError::usage(trf("usage: {}", {usage})));
  }
  UserCalendar calendar = documents::WidgetLedger::systemCalendar();
  auto now = currentInstant(options.now, calendar);
  if (!now) return std::unexpected(now.error());
  LedgerStore store(documents::SharedContainer::desktopAppDirectory(options.overrides));
  // Has to come before the session is built, because the store is moved into it. The amount reader
  // is likewise made from the money format before that is moved.
  auto money = LedgerCurrency::formatter(store);
  if (!money) return std::unexpected(money.error());
  AmountInput amounts = AmountInput::like(*money);
  HostSession session{
      .store = std::move(store),
      .preferencesFile = options.overrides.preferencesFile.value_or(documents::SharedContainer::suiteFile()),
      .now = *now,
      .calendar = calendar,
      .money = std::move(*money),
      .amounts = std::move(amounts),
      .json = options.json,
      .colour = terminal.colour,
      .out = terminal.out,
      .readPasscode = terminal.readPasscode,
      .drawing = terminal.drawing,
  };
  // The passcode is asked for last, once the command line has proved valid, and a refusal keeps
  // the command from running.
  if (command.asksPasscodeWhileLocked) {
    if (auto admitted = AppLock::admit(session); !admitted) return admitted;
  }
  return command.run(session, *arguments);
}

}  // namespace

// A group of commands must be added here to be found by runCommand and listed in the overview.
CommandRegistry HostProgram::registry() {
  CommandRegistry registry;
  addLedgerCommands(registry);
  addGoalCommands(registry);
  addPlanCommands(registry);
  addRecurringCommands(registry);
  addLockCommands(registry);
  addSyncCommands(registry);
  addScheduleCommands(registry);
  addCurrencyCommands(registry);
  addReportCommands(registry);
  return registry;
}

// `outcome` starts as success, so the branches that only print leave it alone. A version request
// is tested first and wins even when a command was typed.
int HostProgram::run(std::span<const std::string> words, const CommandRegistry& registry, const Terminal& terminal) {
  auto options = globalOptions(words);
  std::expected<void, CommandError> outcome;
  if (!options) {
    outcome = std::unexpected(options.error());
  } else if (options->request == shell::Arguments::Request::version) {
    terminal.out << program.versionLine();
  } else if (options->rest.empty() && options->request == shell::Arguments::Request::help) {
    printOverview(terminal.out, registry);
  } else if (options->rest.empty()) {
    // No command means "summary", with the global options still in force: "sparefold --json" runs
    // it with JSON on.
    options->rest.emplace_back("summary");
    outcome = runCommand(*options, registry, terminal);
  } else {
    outcome = runCommand(*options, registry, terminal);
  }
  if (outcome) return shell::ExitStatus::done;
  program.complain(terminal.err, outcome.error().message);
  return outcome.error().exitStatus();
}

}  // namespace sparefold::host
