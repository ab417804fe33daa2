#include "sparefold/widgets/cli/Invocation.h"

#include <absl/time/time.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ranges>
#include <utility>

#include "sparefold/widgets/views/providers/SparefoldDesktopWidgetsBundle.h"
#include "sparefold/widgets/views/faces/WidgetFaceRenderer.h"

namespace sparefold::widgets {
namespace {

using Command = Invocation::Command;

struct CommandName {
  std::string_view name;
  Command command;
};

constexpr CommandName commandNames[] = {
    {"kinds", Command::kinds},       {"placeholder", Command::placeholder}, {"snapshot", Command::snapshot},
    {"timeline", Command::timeline}, {"goals", Command::goals},             {"waybar", Command::waybar},
    {"render", Command::render},     {"watch", Command::watch},
};

// The renderer's own bound: a medium face at 8 pixels per point is 2 912 × 1 360 pixels.
constexpr double maxScale = WidgetFaceRenderer::maximumScale;

bool drawsPicture(Command command) { return command == Command::render || command == Command::watch; }

template <class E>
std::optional<E> namedCase(std::string_view name) {
  for (const E value : allCases<E>) {
    if (caseName(value) == name) return value;
  }
  return std::nullopt;
}

// An argument as a usage error names it: in quotes, with control characters escaped, so that the
// message stays one line whatever was typed.
std::string quoted(std::string_view argument) {
  std::string text = "\"";
  for (const char c : argument) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
      constexpr std::string_view digits = "0123456789abcdef";
      text += "\\x";
      text += digits[static_cast<unsigned char>(c) >> 4];
      text += digits[static_cast<unsigned char>(c) & 0xF];
    } else {
      text += c;
    }
  }
  return text + "\"";
}

// Walks the arguments once: options may stand anywhere, the command and its operands in order.
class ArgumentReader {
 public:
  explicit ArgumentReader(std::span<const std::string_view> arguments) : arguments_(arguments) {}

  std::expected<Invocation, std::string> read() {
    std::vector<std::string_view> operands;
    while (next_ < arguments_.size()) {
      const std::string_view argument = arguments_[next_++];
      if (!operandsOnly_ && (argument.starts_with("--") || argument == "-o")) {
        if (auto failed = option(argument)) return std::unexpected(std::move(*failed));
      } else {
        operands.push_back(argument);
      }
    }
    return command(operands);
  }

 private:
  static bool takesValue(std::string_view name) {
    constexpr std::string_view valued[] = {"--data-dir", "--preferences", "--now",   "--goal",  "--ids",
                                           "--family",   "--appearance",  "--scale", "--output"};
    return std::ranges::find(valued, name) != std::end(valued);
  }

  std::optional<std::string> option(std::string_view argument) {
    if (argument == "-o") return option("--output");
    if (argument == "--") {
      operandsOnly_ = true;
      return std::nullopt;
    }
    if (argument == "--help") return set(help_, true);
    if (argument == "--version") return set(version_, true);
    if (argument == "--gallery") return set(invocation_.gallery, true);
    const std::size_t equals = argument.find('=');
    const std::string_view name = argument.substr(0, equals);
    std::optional<std::string_view> value;
    if (equals != std::string_view::npos) value = argument.substr(equals + 1);
    if (!takesValue(name)) return "unknown option " + quoted(name);
    if (!value) {
      if (next_ == arguments_.size()) return std::string(name) + " needs a value";
      value = arguments_[next_++];
    }
    return valued(name, *value);
  }

  std::optional<std::string> valued(std::string_view name, std::string_view value) {
    if (value.empty()) return std::string(name) + " needs a value";
    if (name == "--data-dir") invocation_.overrides.dataDirectory = std::filesystem::path(value);
    if (name == "--preferences") invocation_.overrides.preferencesFile = std::filesystem::path(value);
    if (name == "--goal") invocation_.goalID = std::string(value);
    if (name == "--ids") invocation_.ids = identifiers(value);
    if (name == "--output") invocation_.output = std::filesystem::path(value);
    if (name == "--family") {
      const auto family = namedCase<WidgetFamily>(value);
      if (!family) return "--family takes small or medium, not " + quoted(value);
      invocation_.family = *family;
      familyGiven_ = true;
    }
    if (name == "--appearance") {
      invocation_.appearance = namedCase<presentation::Appearance>(value);
      if (!invocation_.appearance) return "--appearance takes light or dark, not " + quoted(value);
    }
    if (name == "--scale") {
      const char* end = value.data() + value.size();
      const auto [stop, failure] = std::from_chars(value.data(), end, invocation_.scale, std::chars_format::fixed);
      scaleGiven_ = true;
      if (failure != std::errc{} || stop != end || !(invocation_.scale > 0 && invocation_.scale <= maxScale)) {
        return "--scale takes a number of pixels per point above 0 and up to 8, not " + quoted(value);
      }
    }
    if (name == "--now") {
      invocation_.now = parseInstant(value);
      if (!invocation_.now) return "--now takes an ISO 8601 time with its offset or Unix seconds, not " + quoted(value);
    }
    return std::nullopt;
  }

  // "a,b,,c": the non-empty names between commas.
  static std::vector<std::string> identifiers(std::string_view list) {
    std::vector<std::string> names;
    for (const auto name : std::views::split(list, ',')) {
      if (!name.empty()) names.emplace_back(name.begin(), name.end());
    }
    return names;
  }

  static std::optional<std::string> set(bool& flag, bool value) {
    flag = value;
    return std::nullopt;
  }

  std::expected<Invocation, std::string> command(std::span<const std::string_view> operands) {
    if (version_) {
      invocation_.command = Command::version;
      return std::move(invocation_);
    }
    if (operands.empty()) {
      if (help_) return std::move(invocation_);
      return std::unexpected("a command is needed (kinds, placeholder, snapshot, timeline, goals, action, waybar)");
    }
    const std::string_view name = operands.front();
    const bool known = name == "action" || std::ranges::find(commandNames, name, &CommandName::name) != std::end(commandNames);
    if (help_ && !known) return std::unexpected("no help for " + quoted(name) + " (not a command)");
    if (help_) {
      invocation_.helpTopic = std::string(name);
      return std::move(invocation_);
    }
    if (name == "action") return action(operands.subspan(1));
    const auto* found = std::ranges::find(commandNames, name, &CommandName::name);
    if (found == std::end(commandNames)) return std::unexpected("unknown command " + quoted(name));
    invocation_.command = found->command;
    return withOperands(operands.subspan(1));
  }

  std::expected<Invocation, std::string> action(std::span<const std::string_view> operands) {
    if (operands.empty()) return std::unexpected("action needs check-in PLAN or log-a-diff");
    if (operands.front() == "check-in") {
      if (operands.size() != 2 || operands[1].empty()) return std::unexpected("action check-in needs one plan id");
      invocation_.command = Command::checkIn;
      invocation_.planId = std::string(operands[1]);
    } else if (operands.front() == "log-a-diff") {
      if (operands.size() != 1) return std::unexpected("action log-a-diff takes no operand");
      invocation_.command = Command::logADiff;
    } else {
      return std::unexpected("unknown action " + quoted(operands.front()) + " (check-in or log-a-diff)");
    }
    return optionsFit();
  }

  std::expected<Invocation, std::string> withOperands(std::span<const std::string_view> operands) {
    const bool takesKind = invocation_.command == Command::placeholder || invocation_.command == Command::snapshot ||
                           invocation_.command == Command::timeline || drawsPicture(invocation_.command);
    if (!takesKind) {
      if (!operands.empty()) return std::unexpected("unexpected operand " + quoted(operands.front()));
      return optionsFit();
    }
    if (operands.size() != 1) return std::unexpected("a widget kind is needed (ThisWeekWidget, LogADiffWidget, GoalWidget)");
    if (SparefoldDesktopWidgetsBundle::widget(operands.front()) == nullptr) {
      return std::unexpected("unknown widget kind " + quoted(operands.front()) +
                             " (ThisWeekWidget, LogADiffWidget, GoalWidget)");
    }
    invocation_.kind = std::string(operands.front());
    return optionsFit();
  }

  // Options that only some commands take are refused elsewhere rather than silently ignored.
  std::expected<Invocation, std::string> optionsFit() {
    const Command command = invocation_.command;
    if (drawsPicture(command)) {
      if (auto failed = pictureOptionsFit()) return std::unexpected(std::move(*failed));
    } else if (familyGiven_ || invocation_.appearance || scaleGiven_ || !invocation_.output.empty()) {
      return std::unexpected("--family, --appearance, --scale and --output apply to render and watch only");
    }
    if (invocation_.gallery && command != Command::snapshot) return std::unexpected("--gallery applies to snapshot only");
    if (invocation_.ids && command != Command::goals) return std::unexpected("--ids applies to goals only");
    if (invocation_.goalID) {
      const bool goalCommand =
          command == Command::waybar || ((command == Command::snapshot || command == Command::timeline ||
                                          drawsPicture(command)) && invocation_.kind == "GoalWidget");
      if (!goalCommand) return std::unexpected("--goal applies to GoalWidget snapshots, timelines and faces, and to waybar");
    }
    return std::move(invocation_);
  }

  std::optional<std::string> pictureOptionsFit() const {
    if (invocation_.output.empty()) return "-o FILE.png or FILE.svg is needed";
    const auto* widget = SparefoldDesktopWidgetsBundle::widget(invocation_.kind);
    if (std::ranges::find(widget->families, invocation_.family) == widget->families.end()) {
      return invocation_.kind + " comes in no " + std::string(caseName(invocation_.family)) + " family";
    }
    if (invocation_.command == Command::watch && invocation_.now) return "watch keeps time itself: --now applies to render";
    return std::nullopt;
  }

  std::span<const std::string_view> arguments_;
  std::size_t next_ = 0;
  bool operandsOnly_ = false;
  bool help_ = false;
  bool version_ = false;
  bool familyGiven_ = false;
  bool scaleGiven_ = false;
  Invocation invocation_;
};

// Far beyond any ledger (about 31 700 years either side of 1970), and well inside what a time holds.
constexpr double maxUnixSeconds = 1e12;

std::optional<Instant> unixSeconds(std::string_view text) {
  double seconds = 0;
  const char* end = text.data() + text.size();
  const auto [stop, failure] = std::from_chars(text.data(), end, seconds, std::chars_format::fixed);
  if (failure != std::errc{} || stop != end || !(std::abs(seconds) <= maxUnixSeconds)) return std::nullopt;
  return Instant::fromTime(absl::FromUnixNanos(0) + absl::Seconds(seconds));
}

}  // namespace

std::expected<Invocation, std::string> Invocation::parse(std::span<const std::string_view> arguments) {
  return ArgumentReader(arguments).read();
}

std::optional<Instant> parseInstant(std::string_view text) {
  if (auto seconds = unixSeconds(text)) return seconds;
  absl::Time time;
  std::string error;
  if (!absl::ParseTime(absl::RFC3339_full, std::string(text), &time, &error)) return std::nullopt;
  return Instant::fromTime(time);
}

}  // namespace sparefold::widgets
