/*
 * Builds the texts the helper prints and returns them as strings; writing them is left to the
 * caller. The delivered and status lines are fixed, untranslated text, while the help goes through
 * the translation functions. The two option tables serve the help alone and parse nothing, so a
 * mode, default or time limit changed elsewhere has to be changed in them by hand.
 */
#include "sparefold/notify/HelperOutput.h"

#include <utility>

#include "sparefold/shell/Option.h"
#include "sparefold/shell/Program.h"
#include "sparefold/translation/Text.h"

namespace sparefold::notify {
namespace {

using translation::tr;
using translation::translatable;
using translation::trf;

// Prints an enumerator as its underlying integer, so renumbering an enum changes the output. An
// eight-bit underlying type would still print as digits, since std::to_string takes it as an int.
std::string number(auto rawValue) { return std::to_string(std::to_underlying(rawValue)); }

// The modes, in the order the command line is tested for them.
constexpr shell::Option modes[] = {
    {.name = "clear", .takesValue = false, .help = translatable("withdraw every delivered notification")},
    {.name = "delivered", .takesValue = false, .help = translatable("print the delivered notifications")},
    {.name = "status", .takesValue = false, .help = translatable("print the notification settings")},
    {.name = "authorize", .takesValue = false, .help = translatable("ask for permission to notify")},
    {.name = "post",
     .takesValue = false,
     .help = translatable("post the launch job's notification, then remove the job")},
};

// The values a post reads, each the argument after the option's first appearance.
constexpr shell::Option postValues[] = {
    {.name = "label", .valueName = "LABEL", .help = translatable("the launch job (a systemd user timer LABEL.timer)")},
    {.name = "plist",
     .valueName = "PATH",
     .help = translatable("the job's unit file LABEL.timer or LABEL.service in the user's\n"
                          "systemd/user folder, removed with the job (any other file is kept)")},
    {.name = "uid", .valueName = "UID", .help = translatable("the user whose session runs the job (default 501)")},
    {.name = "fire-ms",
     .valueName = "MS",
     .help = translatable("when the notification was due, in ms since 1970; a job more than\n"
                          "120 s early or 12 hours late posts nothing and is removed")},
    {.name = "title", .valueName = "TEXT", .help = translatable("the notification's title")},
    {.name = "body", .valueName = "TEXT", .help = translatable("the notification's body")},
    {.name = "url",
     .valueName = "URL",
     .help = translatable("the link a click opens (default sparefold://feedback); only\n"
                          "sparefold: and https: links are opened")},
    {.name = "app", .valueName = "APP", .help = translatable("the application that opens the link")},
};

// Shared by both tables and the "(none)" line, so that all their explanations are laid out for the
// same column.
constexpr std::size_t helpColumn = 17;

}  // namespace

// Two notifications give "delivered=2 [a First] [b Second]". The space after the count is written
// even when there are none, so an empty list gives "delivered=0 " and a line break.
std::string HelperOutput::deliveredLine(const std::vector<DeliveredNotification>& notifications) {
  std::string line = "delivered=" + std::to_string(notifications.size()) + " ";
  for (std::size_t index = 0; index < notifications.size(); ++index) {
    if (index > 0) line += " ";
    line += "[" + notifications[index].identifier + " " + notifications[index].title + "]";
  }
  return line + "\n";
}

// One line of values, then a legend for reading them. The legend is plain text and not derived
// from the enums, so its numbers have to be kept equal to theirs. An authorized helper that shows
// banners prints "authorization=2" and "alertStyle=1".
std::string HelperOutput::statusLines(const NotificationSettings& settings) {
  return "authorization=" + number(settings.authorizationStatus) + " alert=" + number(settings.alertSetting) +
         " alertStyle=" + number(settings.alertStyle) + " sound=" + number(settings.soundSetting) +
         " notificationCenter=" + number(settings.notificationCenterSetting) +
         " lockScreen=" + number(settings.lockScreenSetting) + "\n" +
         "(authorization: 0 notDetermined, 1 denied, 2 authorized, 3 provisional; "
         "alertStyle: 0 none, 1 banner, 2 alert; setting: 0 notSupported, 1 disabled, 2 enabled)\n";
}

// The program name and "--post" are passed in as arguments, and the indent of "(none)" stays
// outside tr, so that a translation cannot alter them. The run without a mode has no flag and thus
// no row in the table; its line is added by hand, and its 8 s repeats the wait that handleClick
// uses.
std::string HelperOutput::helpText() {
  return trf("usage: {} [MODE] [OPTIONS]", {"sparefold-notify"}) + "\n" +
         tr("Posts Sparefold's scheduled notification for a launch job, and reports on notifications.") + "\n" +
         tr("Modes (the first present in this order is carried out):") + "\n" + shell::optionLines(modes, helpColumn) +
         // TRANSLATORS: in --help, the line of a run given none of the modes.
         shell::helpLines(std::string("  ") + tr("(none)"), tr("wait 8 s for a click on a notification"), helpColumn) +
         // TRANSLATORS: {} is the mode whose options follow.
         trf("Options of {}:", {"--post"}) + "\n" + shell::optionLines(postValues, helpColumn) +
         tr("The exit status is always 0.") + "\n";
}

std::string HelperOutput::versionLine() { return shell::Program{"sparefold-notify"}.versionLine(); }

}  // namespace sparefold::notify
