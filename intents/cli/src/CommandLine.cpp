#include "sparefold/intents/cli/CommandLine.h"

#include <array>
#include <string_view>
#include <utility>

#include "sparefold/shell/Arguments.h"
#include "sparefold/shell/Option.h"
#include "sparefold/shell/ParseRules.h"
#include "sparefold/shell/Printable.h"

namespace sparefold::intents {
namespace {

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
    {.name = "data-dir", .valueName = "DIR", .help = "read the documents from DIR instead of ~/.local/share/Sparefold"},
    {.name = "speak", .takesValue = false, .help = "also say the answer aloud (spd-say, else espeak-ng)"},
    shell::helpOption(),
    shell::versionOption(),
};

// The command and its sentence from the positional words, the options from the rest.
std::expected<Invocation, std::string> invocationOf(const shell::Arguments& parsed) {
  const std::vector<std::string>& words = parsed.positionals();
  if (words.empty()) return std::unexpected("no command given");
  std::optional<Command> command = commandNamed(words.front());
  if (!command) return std::unexpected("unknown command \"" + shell::printable(words.front()) + "\"");
  const std::size_t sentences = *command == Command::ask ? 1 : 0;
  if (words.size() > 1 + sentences) {
    return std::unexpected("unexpected argument \"" + shell::printable(words[1 + sentences]) + "\"");
  }
  Invocation invocation{.command = *command,
                        .goal = parsed.value("goal"),
                        .card = parsed.value("card"),
                        .dataDirectory = parsed.value("data-dir"),
                        .speak = parsed.has("speak"),
                        .sentence = words.size() > 1 ? words[1] : ""};
  if (invocation.goal && invocation.command != Command::goals) return std::unexpected("--goal is for goals only");
  if (invocation.card && !takesCard(invocation.command)) return std::unexpected("--card is for goals and ask only");
  if (invocation.command == Command::ask && words.size() == 1) return std::unexpected("ask needs a sentence");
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
  return std::string(R"(Usage: sparefold-intents [OPTIONS] COMMAND
Answers Sparefold's voice and shortcut requests from the desktop application's voice document.

Commands:
  goals [--goal ID] [--card FILE.png]
                     say a goal's progress (asking "Which goal?" on the terminal when there are
                     several) and draw its card to FILE.png
  this-week          say this week's Diff
  log                open Sparefold to log a Diff
  shortcuts          list the shortcut phrases, short titles and icons as JSON
  ask "SENTENCE" [--card FILE.png]
                     run the action a spoken or typed sentence asks for
  search-provider    serve the desktop's search (org.gnome.Shell.SearchProvider2) on the session bus

Options:
)") + shell::optionLines(optionTable, 21) +
         R"(
Where there is nothing to say, Sparefold is opened at the matching place instead.
Exit status: 0 when answered, 1 when no goal was picked or the sentence is not understood,
2 on a usage error.
)";
}

}  // namespace sparefold::intents
