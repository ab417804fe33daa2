#include "sparefold/notify/HelperOutput.h"

#include <utility>

#include "sparefold/Version.h"

namespace sparefold::notify {
namespace {

std::string number(auto rawValue) { return std::to_string(std::to_underlying(rawValue)); }

}  // namespace

std::string HelperOutput::deliveredLine(const std::vector<DeliveredNotification>& notifications) {
  std::string line = "delivered=" + std::to_string(notifications.size()) + " ";
  for (std::size_t index = 0; index < notifications.size(); ++index) {
    if (index > 0) line += " ";
    line += "[" + notifications[index].identifier + " " + notifications[index].title + "]";
  }
  return line + "\n";
}

std::string HelperOutput::statusLines(const NotificationSettings& settings) {
  return "authorization=" + number(settings.authorizationStatus) + " alert=" + number(settings.alertSetting) +
         " alertStyle=" + number(settings.alertStyle) + " sound=" + number(settings.soundSetting) +
         " notificationCenter=" + number(settings.notificationCenterSetting) +
         " lockScreen=" + number(settings.lockScreenSetting) + "\n" +
         "(authorization: 0 notDetermined, 1 denied, 2 authorized, 3 provisional; "
         "alertStyle: 0 none, 1 banner, 2 alert; setting: 0 notSupported, 1 disabled, 2 enabled)\n";
}

std::string HelperOutput::helpText() {
  return "usage: sparefold-notify [MODE] [OPTIONS]\n"
         "Posts Sparefold's scheduled notification for a launch job, and reports on notifications.\n"
         "Modes (the first present in this order is carried out):\n"
         "  --clear        withdraw every delivered notification\n"
         "  --delivered    print the delivered notifications\n"
         "  --status       print the notification settings\n"
         "  --authorize    ask for permission to notify\n"
         "  --post         post the launch job's notification, then remove the job\n"
         "  (none)         wait 8 s for a click on a notification\n"
         "Options of --post:\n"
         "  --label LABEL  the launch job (a systemd user timer LABEL.timer)\n"
         "  --plist PATH   the job's timer unit file, removed with the job\n"
         "  --uid UID      the user whose session runs the job (default 501)\n"
         "  --fire-ms MS   when the notification was due, in ms since 1970; a job more than\n"
         "                 120 s early or 12 hours late posts nothing and is removed\n"
         "  --title TEXT   --body TEXT\n"
         "  --url URL      the link a click opens (default sparefold://feedback)\n"
         "  --app APP      the application that opens the link\n"
         "The exit status is always 0.\n";
}

std::string HelperOutput::versionLine() { return std::string("sparefold-notify ") + sparefold::version + "\n"; }

}  // namespace sparefold::notify
