/*
 * Checks which settings follow from what was observed about the session bus and the notification
 * server. Each case names the facts that hold and leaves the others at their defaults. The six
 * settings are then compared as plain numbers, so a failure shows them in one list.
 */
#include "sparefold/notify/freedesktop/ServerFacts.h"

#include <gtest/gtest.h>

namespace sparefold::notify {
namespace {

// The settings as the status line prints them.
std::vector<std::int64_t> raw(const NotificationSettings& settings) {
  // The expected lists below rely on this order.
  return {std::to_underlying(settings.authorizationStatus),
          std::to_underlying(settings.alertSetting),
          std::to_underlying(settings.alertStyle),
          std::to_underlying(settings.soundSetting),
          std::to_underlying(settings.notificationCenterSetting),
          std::to_underlying(settings.lockScreenSetting)};
}

TEST(ServerFacts, SettingsFollowWhatCanBeObserved) {
  struct Case {
    const char* situation;
    ServerFacts facts;
    std::vector<std::int64_t> settings;
  };
  // Without a bus authorization is 1 whatever else holds; a server that could merely be started
  // leaves it 0, and a running one makes it 2. Do-not-disturb takes the alert setting from 2 to 1
  // and the style from 1 to 0, but leaves sound and list alone.
  const Case cases[] = {
      {"no session bus", {}, {1, 0, 0, 0, 0, 0}},
      {"no session bus, whatever else", {.serverRunning = true, .soundCapability = true}, {1, 0, 0, 0, 0, 0}},
      {"a server can be started", {.sessionBus = true, .activatable = true}, {0, 0, 0, 0, 0, 0}},
      {"no server at all", {.sessionBus = true}, {1, 0, 0, 0, 0, 0}},
      {"dunst", {.sessionBus = true, .serverRunning = true}, {2, 2, 1, 0, 0, 0}},
      {"dunst paused", {.sessionBus = true, .serverRunning = true, .doNotDisturb = true}, {2, 1, 0, 0, 0, 0}},
      {"a server with sound and a list",
       {.sessionBus = true, .serverRunning = true, .soundCapability = true, .persistenceCapability = true},
       {2, 2, 1, 2, 2, 0}},
      {"the same with do-not-disturb",
       {.sessionBus = true,
        .serverRunning = true,
        .doNotDisturb = true,
        .soundCapability = true,
        .persistenceCapability = true},
       {2, 1, 0, 2, 2, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(raw(c.facts.settings()), c.settings) << c.situation;
}

}  // namespace
}  // namespace sparefold::notify
