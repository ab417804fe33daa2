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

namespace sparefold::host {
namespace {

constexpr shell::Program program{"sparefold"};

// The options every command takes, wherever they stand before a "--"; the words they leave are the
// command's. Given again, the last one counts.
constexpr shell::Option globalTable[] = {
    {.name = "data-dir"}, {.name = "preferences"}, {.name = "now"}, {.name = "json", .takesValue = false},
    shell::helpOption(),  shell::versionOption(),
};

struct GlobalOptions {
  documents::SharedContainer::Overrides overrides;
  std::optional<std::string> now;
  bool json = false;
  shell::Arguments::Request request = shell::Arguments::Request::work;
  std::vector<std::string> rest;
};

std::expected<GlobalOptions, CommandError> globalOptions(std::span<const std::string> words) {
  const std::vector<std::string_view> views(words.begin(), words.end());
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
  out << "Usage: sparefold [--data-dir DIR] [--preferences FILE] [--now WHEN] [--json] COMMAND [ARGUMENTS]\n\n"
         "Keeps the Sparefold ledger on this computer and the documents the widgets, voice actions and\n"
         "notifications read.\n\nCommands:\n";
  for (const Command& command : registry.commands()) {
    std::string name(command.name);
    out << "  " << name << std::string(name.size() < 16 ? 16 - name.size() : 1, ' ') << command.summary << '\n';
  }
  out << "\n\"sparefold COMMAND --help\" describes a command. --data-dir replaces the folder\n"
         "(~/.local/share/Sparefold), --preferences the preferences file, --now the current time\n"
         "(an RFC 3339 time or YYYY-MM-DDTHH:MM), --json answers with the JSON form of the records.\n"
         "While the app lock is on, every command but \"lock\" asks for the passcode first.\n";
}

void printHelp(std::ostream& out, const Command& command) {
  out << "Usage: sparefold " << command.name;
  if (!command.synopsis.empty()) out << ' ' << command.synopsis;
  out << "\n\n" << command.summary << ".\n";
  if (!command.details.empty()) out << '\n' << command.details << '\n';
}

std::expected<Instant, CommandError> currentInstant(const std::optional<std::string>& now,
                                                    const UserCalendar& calendar) {
  if (!now) return Instant::fromTime(absl::Now());
  return TimeInput::read("now", *now, calendar);
}

std::expected<void, CommandError> runCommand(const GlobalOptions& options, const CommandRegistry& registry,
                                             const HostProgram::Terminal& terminal) {
  auto match = registry.find(options.rest);
  if (!match) return std::unexpected(CommandError::usage("unknown command \"" + options.rest.front() + "\""));
  const Command& command = *match->command;
  if (options.request == shell::Arguments::Request::help) {
    printHelp(terminal.out, command);
    return {};
  }
  auto arguments = Arguments::parse(std::span(options.rest).subspan(match->nameWords), command.options);
  if (!arguments) return std::unexpected(arguments.error());
  std::size_t count = arguments->positionals().size();
  if (count < command.minimumPositionals || count > command.maximumPositionals) {
    return std::unexpected(CommandError::usage("usage: sparefold " + std::string(command.name) + " " +
                                               std::string(command.synopsis.substr(0, command.synopsis.find('\n')))));
  }
  UserCalendar calendar = documents::WidgetLedger::systemCalendar();
  auto now = currentInstant(options.now, calendar);
  if (!now) return std::unexpected(now.error());
  LedgerStore store(documents::SharedContainer::desktopAppDirectory(options.overrides));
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
  if (command.asksPasscodeWhileLocked) {
    if (auto admitted = AppLock::admit(session); !admitted) return admitted;
  }
  return command.run(session, *arguments);
}

}  // namespace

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
