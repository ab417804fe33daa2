#include <array>
#include <utility>
#include <vector>

#include "sparefold/shell/Option.h"
#include "sparefold/translation/Text.h"
#include "sparefold/widgets/cli/WidgetsProgram.h"

namespace sparefold::widgets {
namespace {

using translation::tr;
using translation::translatable;

// TRANSLATORS: the program's help. Keep the command names, KIND's names and the options as they are,
// and the descriptions in their column.
constexpr const char* programHelp = translatable(R"(Usage: sparefold-widgets [OPTIONS] COMMAND [ARGUMENTS]

Answers the desktop widgets' requests from Sparefold's ledger and prints JSON.

Commands:
  kinds                               the widgets on offer, with their families
  placeholder KIND                    the entry shown while a widget loads (sample data)
  snapshot KIND [--gallery] [--goal ID]
                                      the entry for now (--gallery: the gallery's sample)
  timeline KIND [--goal ID] [--follow]
                                      the entries and when to ask again
  goals [--ids ID,ID]                 the goals a Goal widget can show
  action check-in PLAN                answer a check-in in Sparefold
  action log-a-diff                   log a Diff in Sparefold
  waybar [--goal ID] [--follow]       one status-bar line of this week's Diff
  render KIND --family F -o FILE      the widget's face as a PNG or SVG picture
  watch KIND --family F -o FILE       keep that picture current

KIND is ThisWeekWidget, LogADiffWidget or GoalWidget.

Options (anywhere on the line):
)");

constexpr const char* programHelpEnd = translatable(R"(
Exit status: 0 on success, 1 when an action could not open Sparefold, 2 on a usage error.
)");

// Each command's help: keep the commands, options, JSON keys and values as they are.
constexpr std::array<std::pair<std::string_view, const char*>, 9> commandHelp{{
    // TRANSLATORS: keep the JSON as it is; each brace is written twice ("{{" shows "{").
    {"kinds", translatable("Usage: sparefold-widgets kinds\n\nPrints {{\"widgets\": [...]}}: each widget's kind, "
                           "display name, description,\n"
                           "configuration, families and whether it draws edge to edge, in the gallery's order.\n")},
    {"placeholder",
     translatable("Usage: sparefold-widgets placeholder KIND\n\nPrints the entry a widget shows while it loads: the "
                  "gallery's sample data,\nnever the ledger.\n")},
    {"snapshot",
     translatable(
         "Usage: sparefold-widgets snapshot KIND [--gallery] [--goal ID]\n\nPrints the entry for now from the "
         "ledger; with --gallery, the gallery's sample\ninstead (the ledger is not read). --goal ID configures a "
         "GoalWidget.\n")},
    {"timeline",
     translatable(
         // TRANSLATORS: keep the JSON as it is; each brace is written twice ("{{" shows "{").
         "Usage: sparefold-widgets timeline KIND [--goal ID] [--follow]\n\nPrints {{\"entries\": [...], "
         "\"reloadPolicy\": {{\"after\": TIME}} or {{\"never\": true}}}}.\nThis Week asks again at five past midnight "
         "or "
         "in fifteen minutes, whichever\ncomes first; Goal in fifteen minutes; Log a Diff never.\n\nWith --follow, "
         "keeps running and prints the timeline again, one per line,\nat its refresh instant and a quarter of a second "
         "after state.json's folder\nor the preferences file changes; --now then sets where its clock starts.\nEnds "
         "with status 0 on SIGINT, SIGTERM or when the reader closes the pipe.\n")},
    {"goals",
     translatable(
         // TRANSLATORS: keep the JSON as it is; each brace is written twice ("{{" shows "{").
         "Usage: sparefold-widgets goals [--ids ID,ID]\n\nPrints the active goals a Goal widget can be set to: "
         "{{\"suggested\": [...],\n\"default\": {{...}} or null, \"byId\": [...] (with --ids, in the ledger's "
         "order)}}.\n")},
    {"action",
     translatable(
         // TRANSLATORS: keep the JSON as it is; each brace is written twice ("{{" shows "{").
         "Usage: sparefold-widgets action check-in PLAN\n       sparefold-widgets action log-a-diff\n\nHands over "
         "to Sparefold with the link of the widget's action and prints\n{{\"link\": LINK}}. Exit status 1 when no "
         "application took the link.\n")},
    {"waybar",
     translatable(
         // TRANSLATORS: keep the JSON as it is; each brace is written twice ("{{" shows "{").
         "Usage: sparefold-widgets waybar [--goal ID] [--follow]\n\nPrints one line for Waybar's custom module "
         "(\"return-type\": \"json\"):\n{{\"text\", \"tooltip\", \"class\", \"percentage\"}}. class is \"week\", "
         "\"ready\" (below one\nwhole unit) or \"hidden\" (Sparefold is locked: no amount is printed);\n"
         "percentage is the goal's progress (the first active goal, or --goal ID).\n\nWith --follow, keeps running "
         "and prints the line again only when it changes:\na quarter of a second after state.json's folder or the "
         "preferences file\nchanges, and at midnight, when a new week may start (--now then sets where\nits clock "
         "starts). Use it without \"interval\" in Waybar. Ends with status 0\non SIGINT, SIGTERM or when the reader "
         "closes the pipe.\n")},
    {"render",
     translatable(
         // TRANSLATORS: keep the JSON as it is; each brace is written twice ("{{" shows "{").
         "Usage: sparefold-widgets render KIND --family small|medium -o FILE.png|FILE.svg\n"
         "                         [--goal ID] [--appearance light|dark] [--scale N]\n\nDraws the widget's face "
         "as it stands now (small 170 x 170, medium 364 x 170\npoints, at N pixels per point: 2 unless given, up "
         "to 8), writing FILE whole\n(under a temporary name, then renamed). The appearance is the desktop's\n"
         "colour scheme unless given. Prints {{\"file\": FILE, \"reloadPolicy\": ...}}.\n")},
    {"watch",
     translatable("Usage: sparefold-widgets watch KIND --family small|medium -o FILE.png|FILE.svg\n"
                  "                        [--goal ID] [--appearance light|dark] [--scale N]\n\nDraws the face like "
                  "render, then again whenever the widget would refresh\nand soon after Sparefold's state.json or the "
                  "preferences change, until\nstopped (SIGINT or SIGTERM). For desktop image widgets: Conky, GNOME and "
                  "KDE\nimage applets; see sparefold-widgets-watch@.service.\n")},
}};

// The options' table with its help lines in the user's language.
std::vector<shell::Option> translatedOptions() {
  std::vector<shell::Option> options(Invocation::options().begin(), Invocation::options().end());
  for (shell::Option& option : options) {
    if (!option.help.empty()) option.help = tr(option.help.data());
  }
  return options;
}

}  // namespace

std::string WidgetsProgram::help(std::string_view command) {
  for (const auto& [topic, text] : commandHelp) {
    if (topic == command) return translation::trf(text, {});
  }
  return std::string(tr(programHelp)) + shell::optionLines(translatedOptions(), 24) + tr(programHelpEnd);
}

}  // namespace sparefold::widgets
