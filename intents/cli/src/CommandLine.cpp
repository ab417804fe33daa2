#include "sparefold/intents/cli/CommandLine.h"

#include <array>
#include <string_view>
#include <utility>

#include "sparefold/shell/Arguments.h"
#include "sparefold/shell/Option.h"
#include "sparefold/shell/ParseRules.h"
#include "sparefold/shell/Printable.h"
#include "sparefold/translation/Text.h"

namespace sparefold::intents {
namespace {

using translation::tr;
using translation::translatable;
using translation::trf;

struct CommandName {
  std::string_view name;
  Command command;
};

constexpr std::array<CommandName, 6> commandNames{{
    {"goals", Command::goals},
    {"this-week", Command::thisWeek},
    {"log", Command::log},
    {"shortcuts", Command::shortcuts},
    {"ask", Command::ask},
    {"search-provider", Command::searchProvider},
}};

std::optional<Command> commandNamed(std::string_view name) {
  for (const CommandName& each : commandNames) {
    if (each.name == name) return each.command;
  }
  return std::nullopt;
}

bool takesCard(Command command) { return command == Command::goals || command == Command::ask; }

// Options may stand anywhere and, given again, the last one counts; a value is never empty.
constexpr shell::ParseRules rules{.repeatsAllowed = true, .emptyValuesAllowed = false};

constexpr shell::Option optionTable[] = {
    {.name = "goal"},
    {.name = "card"},
    {.name = "data-dir",
     .valueName = "DIR",
     .help = translatable("read the documents from DIR instead of ~/.local/share/Sparefold")},
    {.name = "speak", .takesValue = false, .help = translatable("also say the answer aloud (spd-say, else espeak-ng)")},
    shell::helpOption(),
    shell::versionOption(),
};

// The commands' lines of the help: what is typed, and what it does.
struct CommandHelp {
  std::string_view synopsis;
  const char* help;
};

constexpr CommandHelp commandHelp[] = {
    {"  goals [--goal ID] [--card FILE.png]",
     translatable("say a goal's progress (asking \"Which goal?\" on the terminal when there are\n"
                  "several) and draw its card to FILE.png")},
    {"  this-week", translatable("say this week's Diff")},
    {"  log", translatable("open Sparefold to log a Diff")},
    {"  shortcuts", translatable("list the shortcut phrases, short titles and icons as JSON")},
    {"  ask \"SENTENCE\" [--card FILE.png]", translatable("run the action a spoken or typed sentence asks for")},
    {"  search-provider",
     translatable("serve the desktop's search (org.gnome.Shell.SearchProvider2) on the session bus")},
};

constexpr std::size_t helpColumn = 21;

// The command and its sentence from the positional words, the options from the rest.
std::expected<Invocation, std::string> invocationOf(const shell::Arguments& parsed) {
  const std::vector<std::string>& words = parsed.positionals();
  if (words.empty()) return std::unexpected(tr("no command given"));
  std::optional<Command> command = commandNamed(words.front());
  // TRANSLATORS: {} is the command as typed.
  if (!command) return std::unexpected(trf("unknown command \"{}\"", {shell::printable(words.front())}));
  const std::size_t sentences = *command == Command::ask ? 1 : 0;
  if (words.size() > 1 + sentences) {
    // TRANSLATORS: {} is the word typed after everything the command takes.
    return std::unexpected(trf("unexpected argument \"{}\"", {shell::printable(words[1 + sentences])}));
  }
  Invocation invocation{.command = *command,
                        .goal = parsed.value("goal"),
                        .card = parsed.value("card"),
                        .dataDirectory = parsed.value("data-dir"),
                        .speak = parsed.has("speak"),
                        .sentence = words.size() > 1 ? words[1] : ""};
  if (invocation.goal && invocation.command != Command::goals) {
    // TRANSLATORS: {0} is an option, {1} the only command that takes it.
    return std::unexpected(trf("{0} is for {1} only", {"--goal", "goals"}));
  }
  if (invocation.card && !takesCard(invocation.command)) {
    // TRANSLATORS: {0} is an option, {1} and {2} the commands that take it.
    return std::unexpected(trf("{0} is for {1} and {2} only", {"--card", "goals", "ask"}));
  }
  if (invocation.command == Command::ask && words.size() == 1) {
    // TRANSLATORS: {} is the command, followed on its command line by what was said, in quotes.
    return std::unexpected(trf("{} needs a sentence", {"ask"}));
  }
  return invocation;
}

}  // namespace

std::expected<Invocation, std::string> parseCommandLine(const std::vector<std::string>& arguments) {
  const std::vector<std::string_view> words(arguments.begin(), arguments.end());
  auto parsed = shell::Arguments::parse(words, optionTable, rules);
  if (!parsed) return std::unexpected(std::move(parsed.error()));
  switch (parsed->request()) {
    case shell::Arguments::Request::help: return Invocation{.command = Command::help};
    case shell::Arguments::Request::version: return Invocation{.command = Command::version};
    case shell::Arguments::Request::work: break;
  }
  return invocationOf(*parsed);
}

std::string usageText() {
  std::string text =
      trf("Usage: {} [OPTIONS] COMMAND", {"sparefold-intents"}) + "\n" +
      tr("Answers Sparefold's voice and shortcut requests from the desktop application's voice document.") + "\n\n" +
      // TRANSLATORS: a heading of --help; the commands' names below it stay in English.
      tr("Commands:") + "\n";
  for (const CommandHelp& each : commandHelp) text += shell::helpLines(each.synopsis, tr(each.help), helpColumn);
  // TRANSLATORS: a heading of --help; the options' names below it stay in English.
  return text + "\n" + tr("Options:") + "\n" + shell::optionLines(optionTable, helpColumn) + "\n" +
         tr("Where there is nothing to say, Sparefold is opened at the matching place instead.\n"
            "Exit status: 0 when answered, 1 when no goal was picked or the sentence is not understood,\n"
            "2 on a usage error.") +
         "\n";
}

}  // namespace sparefold::intents
