#include "sparefold/host/HostProgram.h"

#include <absl/time/clock.h>

#include <ostream>
#include <vector>

#include "sparefold/Version.h"
#include "sparefold/host/LedgerCurrency.h"
#include "sparefold/host/TimeInput.h"
#include "sparefold/documents/CurrencyFile.h"
#include "sparefold/documents/SharedContainer.h"
#include "sparefold/documents/WidgetLedger.h"
#include "sparefold/presentation/format/MoneyFormatting.h"

namespace sparefold::host {
namespace {

constexpr std::string_view programName = "sparefold";

// The options every command takes, wherever they stand before a "--".
struct GlobalOptions {
  documents::SharedContainer::Overrides overrides;
  std::optional<std::string> now;
  bool json = false;
  bool help = false;
  bool version = false;
  std::vector<std::string> rest;
};

std::expected<GlobalOptions, CommandError> globalOptions(std::span<const std::string> words) {
  GlobalOptions options;
  bool ended = false;
  for (std::size_t index = 0; index < words.size(); ++index) {
    const std::string& word = words[index];
    if (ended) {
      options.rest.push_back(word);
      continue;
    }
    auto valueOf = [&](std::string_view name) -> std::expected<std::string, CommandError> {
      if (index + 1 >= words.size()) return std::unexpected(CommandError::usage(std::string(name) + " needs a value"));
      return words[++index];
    };
    if (word == "--data-dir" || word == "--preferences" || word == "--now") {
      auto value = valueOf(word);
      if (!value) return std::unexpected(value.error());
      if (word == "--data-dir") options.overrides.dataDirectory = *value;
      if (word == "--preferences") options.overrides.preferencesFile = *value;
      if (word == "--now") options.now = *value;
    } else if (word == "--json") {
      options.json = true;
    } else if (word == "--help" || word == "-h") {
      options.help = true;
    } else if (word == "--version") {
      options.version = true;
    } else {
      ended = word == "--";
      options.rest.push_back(word);
    }
  }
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
         "(an RFC 3339 time or YYYY-MM-DDTHH:MM), --json answers with the JSON form of the records.\n";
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

// Amounts in the ledger's currency, written the way the user's locale writes money. A stored currency
// that cannot be read stops every command: amounts typed or shown in a guessed currency would be wrong
// by a power of ten.
std::expected<presentation::MoneyFormatter, CommandError> ledgerMoney(const LedgerStore& store) {
  auto code = LedgerCurrency::stored(store);
  if (!code) return std::unexpected(code.error());
  if (!*code) return presentation::MoneyFormatting::shared();
  icu::Locale locale = presentation::MoneyFormatting::environmentLocale();
  UErrorCode status = U_ZERO_ERROR;
  locale.setKeywordValue("currency", (*code)->c_str(), status);
  if (U_FAILURE(status)) {
    return std::unexpected(CommandError::input(documents::CurrencyFile::fileName, u_errorName(status)));
  }
  return presentation::MoneyFormatter(locale);
}

std::expected<void, CommandError> runCommand(const GlobalOptions& options, const CommandRegistry& registry,
                                             const HostProgram::Terminal& terminal) {
  auto match = registry.find(options.rest);
  if (!match) return std::unexpected(CommandError::usage("unknown command \"" + options.rest.front() + "\""));
  const Command& command = *match->command;
  if (options.help) {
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
  auto money = ledgerMoney(store);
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
  };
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
  } else if (options->version) {
    terminal.out << programName << ' ' << version << '\n';
  } else if (options->rest.empty() && options->help) {
    printOverview(terminal.out, registry);
  } else if (options->rest.empty()) {
    options->rest.emplace_back("summary");
    outcome = runCommand(*options, registry, terminal);
  } else {
    outcome = runCommand(*options, registry, terminal);
  }
  if (outcome) return 0;
  terminal.err << programName << ": " << outcome.error().message << '\n';
  return outcome.error().exitStatus();
}

}  // namespace sparefold::host
