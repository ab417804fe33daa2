/*
 * Turns the command line into a checked Invocation, and derives from one the request, goal
 * configuration and money formatter that the commands work with. shell::Arguments first splits the
 * words by the option table; ArgumentReader then stores the option values, finds the command and
 * its operands, and checks last that the options suit the command. That last check reads the
 * command and kind stored before it, so the steps cannot change places. The reader fills a single
 * Invocation and moves it out on success, so it is good for one read. The first problem found ends
 * the parsing and comes back as a translated message.
 */
#include "sparefold/widgets/cli/Invocation.h"

#include <absl/time/time.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ranges>
#include <utility>

#include "sparefold/documents/CurrencyFile.h"
#include "sparefold/presentation/format/MoneyFormatting.h"
#include "sparefold/shell/Arguments.h"
#include "sparefold/shell/ParseRules.h"
#include "sparefold/shell/Printable.h"
#include "sparefold/translation/Text.h"
#include "sparefold/widgets/cli/WidgetsProgram.h"
#include "sparefold/widgets/views/providers/SparefoldDesktopWidgetsBundle.h"

namespace sparefold::widgets {
namespace {

using Command = Invocation::Command;
using translation::tr;
using translation::translatable;
using translation::trf;

struct CommandName {
  std::string_view name;
  Command command;
};

// "action" is left out because the word after it decides between two commands; command() and
// action() deal with it by name.
constexpr CommandName commandNames[] = {
    {"kinds", Command::kinds},       {"placeholder", Command::placeholder},
    {"snapshot", Command::snapshot}, {"timeline", Command::timeline},
    {"goals", Command::goals},       {"waybar", Command::waybar},
    {"render", Command::render},     {"watch", Command::watch},
};

constexpr double maxScale = Invocation::maximumScale;

// The two commands that need a kind and an output file and accept the picture options.
bool drawsPicture(Command command) { return command == Command::render || command == Command::watch; }

// Compares the whole name exactly, so letter case counts; a name that fits no case gives nothing.
template <class E>
std::optional<E> namedCase(std::string_view name) {
  for (const E value : allCases<E>) {
    if (caseName(value) == name) return value;
  }
  return std::nullopt;
}

// An argument as a usage error names it: in quotes, with control characters escaped, so that the
// message stays one line whatever was typed.
std::string inQuotes(std::string_view argument) { return "\"" + shell::printable(argument) + "\""; }

// Options may stand anywhere on the line and, given again, the last one counts; a value is never empty.
constexpr shell::ParseRules rules{.repeatsAllowed = true, .emptyValuesAllowed = false};

// The options the program's help lists, then those its commands' helps describe.
constexpr shell::Option optionTable[] = {
    {.name = "data-dir",
     .valueName = "DIR",
     .help = translatable("Sparefold's folder (default ~/.local/share/Sparefold)")},
    {.name = "preferences",
     .valueName = "FILE",
     .help = translatable(
         "the preferences file (default\n~/.config/sparefold/R2VQ8N5LJC.group.com.sparefold.desktop.json)")},
    {.name = "now",
     .valueName = "INSTANT",
     .help = translatable("answer as at INSTANT: 2026-12-16T18:20:00Z, an offset, or Unix seconds")},
    shell::helpOption(translatable("this help; COMMAND --help for one command's")),
    shell::versionOption(translatable("the version")),
    {.name = "goal"},
    {.name = "ids"},
    {.name = "gallery", .takesValue = false},
    {.name = "follow", .takesValue = false},
    {.name = "family"},
    {.name = "appearance"},
    {.name = "scale"},
    {.name = "output", .alias = 'o'},
};

// Reads the parsed line: the options' values first, then the command and its operands in order.
class ArgumentReader {
 public:
  // Keeps a reference, so the parsed arguments must outlive the reader.
  explicit ArgumentReader(const shell::Arguments& parsed) : parsed_(parsed) {}

  std::expected<Invocation, std::string> read() {
    // Values are checked before help or version is considered, so an unusable --scale is an error
    // even beside --help.
    if (auto failed = values()) return std::unexpected(std::move(*failed));
    const std::vector<std::string_view> operands(parsed_.positionals().begin(), parsed_.positionals().end());
    return command(operands);
  }

 private:
  // The error of the first value that cannot be taken, or nothing when every one was.
  std::optional<std::string> values() {
    invocation_.overrides.dataDirectory = parsed_.value("data-dir");
    invocation_.overrides.preferencesFile = parsed_.value("preferences");
    invocation_.goalID = parsed_.value("goal");
    // ids stays unset without the option, which optionsFit relies on. A list of commas alone, such
    // as ",", sets it to an empty list.
    if (auto ids = parsed_.value("ids")) invocation_.ids = identifiers(*ids);
    invocation_.gallery = parsed_.has("gallery");
    invocation_.follow = parsed_.has("follow");
    // Empty stands for "not given". The two cannot be confused, since the parse rules refuse an
    // empty value.
    invocation_.output = parsed_.value("output").value_or("");
    if (auto family = parsed_.value("family")) {
      const auto named = namedCase<WidgetFamily>(*family);
      // TRANSLATORS: {} is what was typed, in quotes.
      if (!named) return trf("--family takes small or medium, not {}", {inQuotes(*family)});
      invocation_.family = *named;
    }
    if (auto appearance = parsed_.value("appearance")) {
      // Left unset without the option, so that drawing can fall back to the desktop's own
      // appearance.
      invocation_.appearance = namedCase<presentation::Appearance>(*appearance);
      // TRANSLATORS: {} is what was typed, in quotes.
      if (!invocation_.appearance) return trf("--appearance takes light or dark, not {}", {inQuotes(*appearance)});
    }
    if (auto scale = parsed_.value("scale")) {
      const char* end = scale->data() + scale->size();
      const auto [stop, failure] = std::from_chars(scale->data(), end, invocation_.scale, std::chars_format::fixed);
      // Written as the range it must be in, so that a "nan", which from_chars reads, is outside it.
      const bool inRange = invocation_.scale > 0 && invocation_.scale <= maxScale;
      // The whole text has to be the number: "2x" is read as 2 and stops at the x, and "1e0" stops
      // at the e because the fixed format takes no exponent.
      if (failure != std::errc{} || stop != end || !inRange) {
        // TRANSLATORS: {} is what was typed, in quotes.
        return trf("--scale takes a number of pixels per point above 0 and up to 8, not {}", {inQuotes(*scale)});
      }
    }
    if (auto now = parsed_.value("now")) {
      invocation_.now = parseInstant(*now);
      if (!invocation_.now) {
        // TRANSLATORS: {} is what was typed, in quotes.
        return trf("--now takes an ISO 8601 time with its offset or Unix seconds, not {}", {inQuotes(*now)});
      }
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

  std::expected<Invocation, std::string> command(std::span<const std::string_view> operands) {
    const shell::Arguments::Request request = parsed_.request();
    // Version is settled before the operands are looked at, so an unknown command beside --version
    // is no error.
    if (request == shell::Arguments::Request::version) {
      invocation_.command = Command::version;
      return std::move(invocation_);
    }
    const bool help = request == shell::Arguments::Request::help;
    if (operands.empty()) {
      // Help without a command leaves the topic unset. Neither help path sets the command, which
      // keeps the value an Invocation starts with.
      if (help) return std::move(invocation_);
      return std::unexpected(tr("a command is needed (kinds, placeholder, snapshot, timeline, goals, action, waybar)"));
    }
    const std::string_view name = operands.front();
    const bool known =
        name == "action" || std::ranges::find(commandNames, name, &CommandName::name) != std::end(commandNames);
    // TRANSLATORS: {} is what was typed, in quotes.
    if (help && !known) return std::unexpected(trf("no help for {} (not a command)", {inQuotes(name)}));
    // Returns before the command's own operands and options are checked, so "timeline --help"
    // works without a widget kind.
    if (help) {
      invocation_.helpTopic = std::string(name);
      return std::move(invocation_);
    }
    // Has to come before the lookup below, which would report "action" as unknown.
    if (name == "action") return action(operands.subspan(1));
    const auto* found = std::ranges::find(commandNames, name, &CommandName::name);
    // TRANSLATORS: {} is what was typed, in quotes.
    if (found == std::end(commandNames)) return std::unexpected(trf("unknown command {}", {inQuotes(name)}));
    invocation_.command = found->command;
    return withOperands(operands.subspan(1));
  }

  std::expected<Invocation, std::string> action(std::span<const std::string_view> operands) {
    if (operands.empty()) return std::unexpected(tr("action needs check-in PLAN or log-a-diff"));
    if (operands.front() == "check-in") {
      // The count includes the word check-in itself: "action check-in 42" arrives here as two
      // operands, the second being the plan id.
      if (operands.size() != 2 || operands[1].empty()) return std::unexpected(tr("action check-in needs one plan id"));
      invocation_.command = Command::checkIn;
      invocation_.planId = std::string(operands[1]);
    } else if (operands.front() == "log-a-diff") {
      if (operands.size() != 1) return std::unexpected(tr("action log-a-diff takes no operand"));
      invocation_.command = Command::logADiff;
    } else {
      // TRANSLATORS: {} is what was typed, in quotes.
      return std::unexpected(trf("unknown action {} (check-in or log-a-diff)", {inQuotes(operands.front())}));
    }
    return optionsFit();
  }

  std::expected<Invocation, std::string> withOperands(std::span<const std::string_view> operands) {
    // The remaining commands of the table (kinds, goals, waybar) work without a kind and refuse
    // any operand.
    const bool takesKind = invocation_.command == Command::placeholder || invocation_.command == Command::snapshot ||
                           invocation_.command == Command::timeline || drawsPicture(invocation_.command);
    if (!takesKind) {
      // TRANSLATORS: {} is what was typed, in quotes.
      if (!operands.empty()) return std::unexpected(trf("unexpected operand {}", {inQuotes(operands.front())}));
      return optionsFit();
    }
    if (operands.size() != 1)
      return std::unexpected(tr("a widget kind is needed (ThisWeekWidget, LogADiffWidget, GoalWidget)"));
    const SparefoldDesktopWidgetsBundle::Widget* widget = SparefoldDesktopWidgetsBundle::widget(operands.front());
    if (widget == nullptr) {
      // TRANSLATORS: {} is what was typed, in quotes.
      return std::unexpected(
          trf("unknown widget kind {} (ThisWeekWidget, LogADiffWidget, GoalWidget)", {inQuotes(operands.front())}));
    }
    // Stored before optionsFit runs, which needs the kind to judge --goal and the family.
    invocation_.kind = widget->kind;
    return optionsFit();
  }

  // Options that only some commands take are refused elsewhere rather than silently ignored.
  std::expected<Invocation, std::string> optionsFit() {
    const Command command = invocation_.command;
    // Asks whether the options were typed rather than looking at the stored values, because family
    // and scale hold a value even when not given.
    if (drawsPicture(command)) {
      if (auto failed = pictureOptionsFit()) return std::unexpected(std::move(*failed));
    } else if (parsed_.has("family") || parsed_.has("appearance") || parsed_.has("scale") || parsed_.has("output")) {
      return std::unexpected(tr("--family, --appearance, --scale and --output apply to render and watch only"));
    }
    if (invocation_.gallery && command != Command::snapshot)
      return std::unexpected(tr("--gallery applies to snapshot only"));
    if (invocation_.ids && command != Command::goals) return std::unexpected(tr("--ids applies to goals only"));
    if (invocation_.follow && command != Command::waybar && command != Command::timeline)
      return std::unexpected(tr("--follow applies to waybar and timeline only"));
    if (invocation_.goalID) {
      // The kind is compared only for commands that read one; for others it still has its starting
      // value. So "timeline GoalWidget --goal x" passes, while "timeline ThisWeekWidget --goal x"
      // and "goals --goal x" are refused.
      const bool goalCommand =
          command == Command::waybar ||
          ((command == Command::snapshot || command == Command::timeline || drawsPicture(command)) &&
           invocation_.kind == WidgetKind::goal);
      if (!goalCommand)
        return std::unexpected(tr("--goal applies to GoalWidget snapshots, timelines and faces, and to waybar"));
    }
    return std::move(invocation_);
  }

  std::optional<std::string> pictureOptionsFit() const {
    if (invocation_.output.empty()) return tr("-o FILE.png or FILE.svg is needed");
    const auto& widget = SparefoldDesktopWidgetsBundle::widget(invocation_.kind);
    // Also covers a family that was not typed: the starting value has to be one the widget comes
    // in, too.
    if (std::ranges::find(widget.families, invocation_.family) == widget.families.end()) {
      // TRANSLATORS: {0} is a widget kind (GoalWidget), {1} a family (small or medium), as typed.
      return trf("{0} comes in no {1} family", {caseName(invocation_.kind), caseName(invocation_.family)});
    }
    // Each redraw builds a new request, and a fixed --now would give all of them the same instant.
    if (invocation_.command == Command::watch && invocation_.now)
      return tr("watch keeps time itself: --now applies to render");
    return std::nullopt;
  }

  const shell::Arguments& parsed_;
  Invocation invocation_;
};

// Far beyond any ledger (about 31 700 years either side of 1970), and well inside what a time holds.
constexpr double maxUnixSeconds = 1e12;

// Takes the text only if all of it is a number, with an optional minus sign and fraction.
// "2026-12-16T18:20:00Z" reads as 2026 and stops at the first hyphen, so it gives nothing and is
// left to the ISO 8601 reading.
std::optional<Instant> unixSeconds(std::string_view text) {
  double seconds = 0;
  const char* end = text.data() + text.size();
  const auto [stop, failure] = std::from_chars(text.data(), end, seconds, std::chars_format::fixed);
  // The limit is tested as a negated "within", because a comparison with nan is false and nan is
  // thereby refused along with infinity.
  if (failure != std::errc{} || stop != end || !(std::abs(seconds) <= maxUnixSeconds)) return std::nullopt;
  return Instant::fromTime(absl::FromUnixNanos(0) + absl::Seconds(seconds));
}

}  // namespace

std::expected<Invocation, std::string> Invocation::parse(std::span<const std::string_view> arguments) {
  const auto parsed = shell::Arguments::parse(arguments, optionTable, rules);
  if (!parsed) return std::unexpected(parsed.error());
  // The reader refers to parsed, which lives until this function returns.
  return ArgumentReader(*parsed).read();
}

// The same table that parse uses, so help built from it names the options that are accepted. It
// has static storage, so the span stays valid.
std::span<const shell::Option> Invocation::options() { return optionTable; }

WidgetRequest Invocation::request() const {
  // Built anew on each call from the overrides; --now then replaces the instant and leaves the
  // rest of the request as it was.
  WidgetRequest request = WidgetRequest::current(overrides, std::string(WidgetsProgram::program.name));
  if (now) request.now = *now;
  return request;
}

GoalWidgetIntent Invocation::goalConfiguration() const {
  GoalWidgetIntent configuration;
  // Only the id is filled in, and whether the ledger has such a goal is not checked here. Without
  // --goal the configuration keeps its default.
  if (goalID) configuration.goal = GoalEntity{*goalID, {}};
  return configuration;
}

// Asks for the currency code in the folder that --data-dir selects, so amounts follow the ledger
// being shown.
presentation::MoneyFormatter Invocation::ledgerMoney() const {
  return presentation::MoneyFormatting::forLedger(
      documents::CurrencyFile::codeIn(documents::SharedContainer::desktopAppDirectory(overrides)));
}

std::optional<Instant> parseInstant(std::string_view text) {
  // Trying seconds first takes nothing from the dates, since no RFC 3339 time is a plain number. A
  // bare "2026" therefore means 2026 seconds after the epoch, 1970-01-01T00:33:46Z, and not a
  // year.
  if (auto seconds = unixSeconds(text)) return seconds;
  absl::Time time;
  std::string error;
  // The format demands an offset or Z, so a local time without one is refused. The library's error
  // text is dropped; values() words its own message around what was typed.
  if (!absl::ParseTime(absl::RFC3339_full, std::string(text), &time, &error)) return std::nullopt;
  return Instant::fromTime(time);
}

}  // namespace sparefold::widgets
