/*
 * Carries a command line through to an exit status. The arguments are parsed into an invocation, a
 * Run picks the intent for its command, and the intents' results end in one shared step that
 * prints, draws and speaks. Answers go to `out`, while complaints, the phrase hints and the
 * question go to `err`, so that `out` can be piped. The drawing and the search come in as
 * functions from the caller.
 */
#include "sparefold/intents/cli/IntentsProgram.h"

#include <algorithm>
#include <optional>

#include "sparefold/intents/GoalQuery.h"
#include "sparefold/intents/LogADiffIntent.h"
#include "sparefold/intents/PhraseMatcher.h"
#include "sparefold/intents/ShowGoalsIntent.h"
#include "sparefold/intents/ShowThisWeekIntent.h"
#include "sparefold/intents/SparefoldShortcuts.h"
#include "sparefold/intents/cli/Speech.h"
#include "sparefold/intents/cli/TerminalQuestion.h"
#include "sparefold/json/CaseNames.h"
#include "sparefold/json/Writer.h"
#include "sparefold/shell/ExitStatus.h"
#include "sparefold/shell/Program.h"
#include "sparefold/translation/Text.h"

namespace sparefold::intents {
namespace {

constexpr shell::Program program{"sparefold-intents"};
constexpr int answered = shell::ExitStatus::done;
constexpr int unanswered = shell::ExitStatus::failed;

// The goal `--goal ID` names, as the query knows it; an id it does not know is passed on as it is, and
// the action then asks which goal was meant.
GoalEntity namedGoal(const DesktopVoice& voice, const std::string& id) {
  // The span borrows `id` as a list of one, so at most the one goal asked for is expected back.
  std::vector<GoalEntity> known = GoalQuery::entities(voice, std::span(&id, 1));
  return known.empty() ? GoalEntity{.id = id, .name = {}} : known.front();
}

// The goal whose name a sentence said, among those the query offers.
std::optional<GoalEntity> goalCalled(const DesktopVoice& voice, const std::string& said) {
  for (GoalEntity& goal : GoalQuery::suggestedEntities(voice)) {
    // Only the goal's name is normalised here, so `said` must already be in that form. Of two
    // goals whose names normalise alike, the first offered is taken.
    if (PhraseMatcher::normalised(goal.name) == said) return std::move(goal);
  }
  // An unknown name becomes no goal, the same as a sentence that names none, and the intent
  // decides how to go on.
  return std::nullopt;
}

// One run of the program. It keeps references to the invocation, streams and drawing, so it must
// not outlive them; runProgram uses it within a single expression.
class Run {
 public:
  Run(const Invocation& invocation, const ProgramStreams& streams, const CardDrawing& drawing)
      : invocation_(invocation),
        streams_(streams),
        drawing_(drawing),
        voice_(invocation.dataDirectory ? DesktopVoice(*invocation.dataDirectory) : DesktopVoice()) {}

  int operator()() {
    switch (invocation_.command) {
      case Command::goals:
        return showGoals(invocation_.goal ? std::optional(namedGoal(voice_, *invocation_.goal)) : std::nullopt);
      case Command::thisWeek: return answer(ShowThisWeekIntent::perform(voice_));
      case Command::log: return answer(LogADiffIntent::perform(voice_));
      case Command::shortcuts: streams_.out << shortcutsJson() << '\n'; return answered;
      case Command::ask: return ask();
      // Blocks until the search service ends, and the service's status becomes the program's.
      case Command::searchProvider: return drawing_.serveSearch(voice_, streams_.err);
      case Command::help: streams_.out << usageText(); return answered;
      case Command::version: streams_.out << program.versionLine(); return answered;
    }
    // The switch handles every Command, so this is reached only by a value outside the
    // enumeration.
    return shell::ExitStatus::usageError;
  }

 private:
  int showGoals(std::optional<GoalEntity> goal) {
    TerminalQuestion question(streams_.in, streams_.err, streams_.inIsTerminal);
    auto result = ShowGoalsIntent{.goal = std::move(goal)}.perform(voice_, question);
    // On failure nothing has been written to `out` here; the reason goes to `err` and the status
    // is 1.
    if (!result) {
      program.complain(streams_.err, result.error().message);
      return unanswered;
    }
    return answer(*result);
  }

  int ask() {
    auto match = PhraseMatcher::match(invocation_.sentence);
    if (!match) {
      // TRANSLATORS: {} is the sentence as typed; the shortcut phrases follow, one a line, in English.
      program.complain(streams_.err, translation::trf("no shortcut says \"{}\". Try one of:", {invocation_.sentence}));
      // The phrases are listed as a person would say them, so that one can be copied into the next
      // try.
      for (const AppShortcut& shortcut : SparefoldShortcuts::all()) {
        for (std::string_view phrase : shortcut.phrases)
          streams_.err << "  " << SparefoldShortcuts::spoken(phrase) << '\n';
      }
      return unanswered;
    }
    switch (match->intent) {
      case IntentKind::logADiff: return answer(LogADiffIntent::perform(voice_));
      case IntentKind::showThisWeek: return answer(ShowThisWeekIntent::perform(voice_));
      case IntentKind::showGoals:
        // Showing goals by sentence takes the same path as the goals command, including the
        // question on the terminal.
        return showGoals(match->goalName ? goalCalled(voice_, *match->goalName) : std::nullopt);
    }
    return unanswered;
  }

  // Says the dialog, draws the card when one was asked for, and says it aloud when asked.
  int answer(const IntentResult& result) {
    // Flushed so that the text is visible before the drawing and the speaking, which may take a
    // while, and stays there if either fails.
    if (result.dialog) streams_.out << *result.dialog << '\n' << std::flush;
    // A result without a snippet has no goal to draw: the card request is passed over and the run
    // still counts as answered.
    if (invocation_.card && result.snippet) {
      if (auto written = drawing_.writeCard(*result.snippet, voice_, *invocation_.card); !written) {
        // TRANSLATORS: {} says why, such as "goal.png: Permission denied".
        program.complain(streams_.err, translation::trf("the card could not be written: {}", {written.error()}));
        // A failed card ends the run with status 1 before anything is spoken, although the dialog
        // has been printed.
        return unanswered;
      }
    }
    if (invocation_.speak && result.dialog) {
      // Speech is an extra: when it fails the reason is printed, but the answer was already given
      // and the status stays 0.
      if (auto said = speak(*result.dialog); !said) program.complain(streams_.err, said.error());
    }
    return answered;
  }

  const Invocation& invocation_;
  const ProgramStreams& streams_;
  const CardDrawing& drawing_;
  DesktopVoice voice_;
};

}  // namespace

std::string shortcutsJson() {
  json::Writer writer;
  writer.beginArray();
  for (const AppShortcut& shortcut : SparefoldShortcuts::all()) {
    auto object = writer.object();
    object.field("intent", std::string(caseName(shortcut.intent)));
    std::vector<std::string> phrases;
    phrases.reserve(shortcut.phrases.size());
    for (std::string_view phrase : shortcut.phrases) phrases.push_back(SparefoldShortcuts::spoken(phrase));
    object.field("phrases", phrases);
    object.field("shortTitle", std::string(translation::tr(shortcut.shortTitle)));
    object.field("systemImageName", std::string(shortcut.systemImageName));
  }
  writer.endArray();
  // If the writer reports an error, an empty array is returned, so the reader still gets valid
  // JSON.
  return std::move(writer).finish().value_or("[]");
}

int runProgram(const std::vector<std::string>& arguments, const ProgramStreams& streams, const CardDrawing& drawing) {
  auto invocation = parseCommandLine(arguments);
  // A command line that does not parse ends here, before any documents folder is chosen.
  if (!invocation) return program.usageError(streams.err, invocation.error());
  return Run(*invocation, streams, drawing)();
}

bool drawsCards(const std::vector<std::string>& arguments) {
  // A usage error gives false, so the calling program reports it itself. "goals --card a.png" and
  // "search-provider" give true; "--help --card a.png" gives false, because the help request is
  // returned without its card.
  auto invocation = parseCommandLine(arguments);
  return invocation && (invocation->card || invocation->command == Command::searchProvider);
}

}  // namespace sparefold::intents
