/*
 * Pins the exact text the helper prints for delivered notifications and for the settings, by
 * giving HelperOutput hand-made values and comparing whole strings, spaces and line ends included.
 * Nothing is posted or started.
 */
#include "sparefold/notify/HelperOutput.h"

#include <gtest/gtest.h>

namespace sparefold::notify {
namespace {

TEST(DeliveredLine, CountsThenListsTheEntries) {
  struct Case {
    std::vector<DeliveredNotification> notifications;
    std::string line;
  };
  // The space after the count stays when the list is empty, and the one after an identifier stays
  // when the title is empty.
  const Case cases[] = {
      {{}, "delivered=0 \n"},
      {{{"feedback-push", "You kept $40"}}, "delivered=1 [feedback-push You kept $40]\n"},
      {{{"feedback-push", "First"}, {"weekly", "Second one"}},
       "delivered=2 [feedback-push First] [weekly Second one]\n"},
      {{{"feedback-push", ""}}, "delivered=1 [feedback-push ]\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(HelperOutput::deliveredLine(c.notifications), c.line);
}

TEST(StatusLines, RawValuesThenTheLegend) {
  // The settings mix different values, so that most swapped fields would show: enabled prints as
  // 2, disabled as 1 and notSupported as 0. The cast gives the 3 that the legend calls
  // provisional.
  NotificationSettings settings{.authorizationStatus = static_cast<AuthorizationStatus>(3),
                                .alertSetting = NotificationSetting::enabled,
                                .alertStyle = AlertStyle::alert,
                                .soundSetting = NotificationSetting::disabled,
                                .notificationCenterSetting = NotificationSetting::enabled,
                                .lockScreenSetting = NotificationSetting::notSupported};
  EXPECT_EQ(HelperOutput::statusLines(settings),
            "authorization=3 alert=2 alertStyle=2 sound=1 notificationCenter=2 lockScreen=0\n"
            "(authorization: 0 notDetermined, 1 denied, 2 authorized, 3 provisional; alertStyle: 0 none, "
            "1 banner, 2 alert; setting: 0 notSupported, 1 disabled, 2 enabled)\n");
}

}  // namespace
}  // namespace sparefold::notify
