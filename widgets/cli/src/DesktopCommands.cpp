/*
 * Carries out the commands that need the desktop's libraries: drawing a widget face to a file and
 * passing an action's link to the application that handles it. render and watch share drawFace,
 * which takes the first entry of the kind's timeline and draws it with the family, appearance,
 * scale and output of the invocation. render does this once and prints a line, while watch gives
 * WatchLoop a callback that draws again and returns the next instant. The actions perform an
 * intent first and then read the link from the shared router, so that order has to stay.
 */
#include "sparefold/widgets/cli/DesktopCommands.h"

#include <optional>
#include <string>
#include <utility>

#include "sparefold/platform/LinkOpening.h"
#include "sparefold/presentation/links/HandOverLink.h"
#include "sparefold/shell/ExitStatus.h"
#include "sparefold/translation/Text.h"
#include "sparefold/widgets/cli/WatchLoop.h"
#include "sparefold/widgets/cli/WidgetOutput.h"
#include "sparefold/widgets/views/actions/CheckInIntent.h"
#include "sparefold/widgets/views/actions/LogADiffIntent.h"
#include "sparefold/widgets/views/faces/WidgetFaceRenderer.h"
#include "sparefold/widgets/views/providers/GoalProvider.h"
#include "sparefold/widgets/views/providers/LogADiffProvider.h"
#include "sparefold/widgets/views/providers/ThisWeekProvider.h"

namespace sparefold::widgets {
namespace {

using Command = Invocation::Command;

// The parser checks --scale against Invocation's constant, so a bound changed on one side stops
// the build here instead of surfacing when a face is drawn.
static_assert(Invocation::maximumScale == WidgetFaceRenderer::maximumScale, "--scale is bounded as the faces are");

// What a desktop image widget shows now: the timeline's entry, and when to draw it again.
struct CurrentFace {
  WidgetEntry entry;
  ReloadPolicy policy;
};

// Works for each provider's own entry type, as long as it converts to WidgetEntry. The timeline
// must hold at least one entry, because front() is taken without a check.
template <class Entry>
CurrentFace currentOf(Timeline<Entry> timeline) {
  return CurrentFace{std::move(timeline.entries.front()), timeline.policy};
}

CurrentFace currentFace(const Invocation& invocation, const WidgetRequest& request) {
  switch (invocation.kind) {
    case WidgetKind::thisWeek: return currentOf(ThisWeekProvider::timeline(request));
    case WidgetKind::goal: return currentOf(GoalProvider::timeline(invocation.goalConfiguration(), request));
    // Answered after the switch, so that the function returns a value on every path.
    case WidgetKind::logADiff: break;
  }
  return currentOf(LogADiffProvider::timeline(request));
}

// Draws the face as the request finds the ledger now; says when to draw it again.
std::expected<ReloadPolicy, std::string> drawFace(const Invocation& invocation, const WidgetRequest& request) {
  CurrentFace face = currentFace(invocation, request);
  // FaceEnvironment keeps a pointer to this formatter, so it has to live until the renderer has
  // returned.
  const presentation::MoneyFormatter money = invocation.ledgerMoney();
  FaceEnvironment environment{
      .family = invocation.family,
      .appearance = invocation.appearance.value_or(presentation::desktopAppearance()),
      .money = &money,
      .applicationFolder = documents::SharedContainer::desktopAppDirectory(invocation.overrides)};
  // The entry is moved out here; after this, face is good for its policy alone.
  const FaceRequest drawn{std::move(face.entry), environment, invocation.scale, invocation.output};
  if (auto rendered = WidgetFaceRenderer::render(drawn); !rendered) return std::unexpected(rendered.error());
  return face.policy;
}

int render(const Invocation& invocation, const WidgetsProgram::Environment& environment) {
  const WidgetRequest request = invocation.request();
  const auto drawn = drawFace(invocation, request);
  if (!drawn) {
    WidgetsProgram::program.complain(environment.err, drawn.error());
    return shell::ExitStatus::failed;
  }
  // Printed once the face has been drawn, with the calendar of the same request that the face was
  // drawn from.
  environment.out << WidgetOutput(request.calendar).rendered(invocation.output, *drawn) << '\n';
  return shell::ExitStatus::done;
}

int watch(const Invocation& invocation, const WidgetsProgram::Environment& environment) {
  const WatchLoop::Watched watched{
      documents::SharedContainer::desktopAppDirectory(invocation.overrides),
      invocation.overrides.preferencesFile.value_or(documents::SharedContainer::suiteFile())};
  // The request is made inside the callback, so every redraw asks for the ledger and the time
  // afresh. Capturing the invocation by reference works because run is called before this function
  // returns.
  const WatchLoop::Draw draw = [&invocation]() -> std::expected<std::optional<Instant>, std::string> {
    const auto drawn = drawFace(invocation, invocation.request());
    if (!drawn) return std::unexpected(drawn.error());
    return drawn->after;
  };
  return WatchLoop::run(watched, draw, environment.err);
}

// The action's link, handed over to the application that handles sparefold: links.
int handOver(const WidgetsProgram::Environment& environment) {
  const std::optional<std::string> link = presentation::HandOverLink::of(presentation::DeepLinkRouter::shared());
  // A missing link ends the test before openLink is asked, and the message below then leaves the
  // link out.
  if (!link || !platform::openLink(*link, std::nullopt)) {
    WidgetsProgram::program.complain(
        environment.err,
        // TRANSLATORS: {} is the sparefold: link handed over.
        link ? translation::trf("no application opened {} (is Sparefold installed as the handler of sparefold: links?)",
                                {*link})
             : translation::tr("no application opened the link (is Sparefold installed as the handler of sparefold: "
                               "links?)"));
    return shell::ExitStatus::failed;
  }
  environment.out << WidgetOutput::handedOver(*link) << '\n';
  return shell::ExitStatus::done;
}

}  // namespace

int DesktopCommands::run(const Invocation& invocation, const WidgetsProgram::Environment& environment) {
  switch (invocation.command) {
    case Command::render: return render(invocation, environment);
    case Command::watch: return watch(invocation, environment);
    // handOver is not given the plan id: what it opens comes from the shared router, so the intent
    // has to be performed before it.
    case Command::checkIn: CheckInIntent{invocation.planId}.perform(); return handOver(environment);
    case Command::logADiff: LogADiffIntent{}.perform(); return handOver(environment);
    default: break;
  }
  return WidgetsProgram::program.usageError(environment.err,
                                            translation::tr("this program runs render, watch and action only"));
}

}  // namespace sparefold::widgets
