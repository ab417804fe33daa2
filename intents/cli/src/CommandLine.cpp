#include "sparefold/intents/cli/CommandLine.h"

#include <array>
#include <string_view>
#include <utility>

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

// Reads the arguments one by one; an option's value is the next argument, or the part after "=".
class Reader {
 public:
  explicit Reader(const std::vector<std::string>& arguments) : arguments_(arguments) {}

  std::expected<Invocation, std::string> read() {
    Invocation invocation;
    std::optional<Command> command;
    while (index_ < arguments_.size()) {
      std::string argument = arguments_[index_++];
      if (argument == "--help" || argument == "-h") return Invocation{.command = Command::help};
      if (argument == "--version") return Invocation{.command = Command::version};
      if (argument.starts_with("--")) {
        if (auto failed = option(argument, invocation)) return std::unexpected(*failed);
      } else if (!command) {
        command = commandNamed(argument);
        if (!command) return std::unexpected("unknown command \"" + argument + "\"");
      } else if (*command == Command::ask && !sentenceSeen_) {
        invocation.sentence = argument;
        sentenceSeen_ = true;
      } else {
        return std::unexpected("unexpected argument \"" + argument + "\"");
      }
    }
    if (!command) return std::unexpected("no command given");
    invocation.command = *command;
    return check(std::move(invocation));
  }

 private:
  // The error of an option, or nothing when it was read.
  std::optional<std::string> option(const std::string& argument, Invocation& invocation) {
    auto equals = argument.find('=');
    std::string name = argument.substr(0, equals);
    if (name == "--speak" && equals == std::string::npos) {
      invocation.speak = true;
      return std::nullopt;
    }
    if (name != "--goal" && name != "--card" && name != "--data-dir") return "unknown option \"" + name + "\"";
    std::optional<std::string> value;
    if (equals != std::string::npos)
      value = argument.substr(equals + 1);
    else if (index_ < arguments_.size())
      value = arguments_[index_++];
    if (!value || value->empty()) return name + " needs a value";
    if (name == "--goal")
      invocation.goal = *value;
    else if (name == "--card")
      invocation.card = *value;
    else
      invocation.dataDirectory = *value;
    return std::nullopt;
  }

  std::expected<Invocation, std::string> check(Invocation invocation) const {
    if (invocation.goal && invocation.command != Command::goals) return std::unexpected("--goal is for goals only");
    if (invocation.card && !takesCard(invocation.command)) return std::unexpected("--card is for goals and ask only");
    if (invocation.command == Command::ask && !sentenceSeen_) return std::unexpected("ask needs a sentence");
    return invocation;
  }

  const std::vector<std::string>& arguments_;
  std::size_t index_ = 0;
  bool sentenceSeen_ = false;
};

}  // namespace

std::expected<Invocation, std::string> parseCommandLine(const std::vector<std::string>& arguments) {
  return Reader(arguments).read();
}

std::string usageText() {
  return R"(Usage: sparefold-intents [OPTIONS] COMMAND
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
  --data-dir DIR     read the documents from DIR instead of ~/.local/share/Sparefold
  --speak            also say the answer aloud (spd-say, else espeak-ng)
  --help             show this text
  --version          show the version

Where there is nothing to say, Sparefold is opened at the matching place instead.
Exit status: 0 when answered, 1 when no goal was picked or the sentence is not understood,
2 on a usage error.
)";
}

}  // namespace sparefold::intents
