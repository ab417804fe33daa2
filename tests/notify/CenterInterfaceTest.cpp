// The interface between program and module, driven in one process: a centre exported the way the
// module exports it, used the way the program uses it, must behave as the centre itself.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "notify/CenterExport.h"
#include "notify/ModuleCenter.h"
#include "tests/notify/FakeCenter.h"

namespace sparefold::notify {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

// The program's view of a fake centre that sits behind the module's interface.
struct AcrossTheInterface {
  // The log is passed on by reference and the fake writes to it until it is destroyed, so log has
  // to be declared before center: members are built in declaration order and destroyed in reverse.
  explicit AcrossTheInterface(CenterScript script = {})
      : center(CenterExport::interfaceOf(std::make_unique<FakeCenter>(std::move(script), log))) {}

  CenterLog log;
  ModuleCenter center;
};

// Keeps what each click carried and completes at once, so a test can count completions right after
// the call.
class RecordingDelegate final : public NotificationDelegate {
 public:
  std::vector<UserInfo> clicks;
  void didReceive(const NotificationResponse& response, const std::function<void()>& completionHandler) override {
    clicks.push_back(response.userInfo);
    completionHandler();
  }
};

TEST(CenterInterface, ARequestArrivesWithEveryTextAndAbsentOnesStayAbsent) {
  // Empty and absent texts must stay distinct on the way across: the second request has an empty
  // url and no app, the third has neither. The first adds non-ASCII and markup characters, which
  // must arrive unescaped.
  const NotificationRequest requests[] = {
      {.identifier = "feedback-push",
       .title = "You kept \u20AC12",
       .body = "Lunch & <coffee>",
       .userInfo = {.url = "sparefold://goals", .app = "Other Browser"}},
      {.identifier = "feedback-push", .title = "", .body = "", .userInfo = {.url = "", .app = std::nullopt}},
      {.identifier = "weekly", .title = "t", .body = "b", .userInfo = {}},
  };
  for (const NotificationRequest& request : requests) {
    // A fresh pair for each request, so that the log holds exactly the one request compared below.
    AcrossTheInterface module;
    int completions = 0;
    module.center.add(request, [&] { ++completions; });
    EXPECT_EQ(module.log.added, std::vector{request});
    EXPECT_EQ(completions, 1);
  }
}

TEST(CenterInterface, AnswersComeBackUnchanged) {
  // The status 7 is cast in to show that a number outside the named ones crosses as it is, neither
  // rejected nor mapped to another. The remaining fields mix different values so that most mix-ups
  // between fields would show.
  const NotificationSettings settings{.authorizationStatus = static_cast<AuthorizationStatus>(7),
                                      .alertSetting = NotificationSetting::disabled,
                                      .alertStyle = AlertStyle::alert,
                                      .soundSetting = NotificationSetting::enabled,
                                      .notificationCenterSetting = NotificationSetting::notSupported,
                                      .lockScreenSetting = NotificationSetting::enabled};
  const std::vector<DeliveredNotification> delivered = {{"feedback-push", "You kept $12"}, {"weekly", ""}};
  for (bool granted : {true, false}) {
    AcrossTheInterface module({.settings = settings, .grantsAuthorization = granted, .deliveredList = delivered});
    // The optionals start empty, so a callback that never ran differs from one that brought a
    // default answer. The fake answers within the call, which is why the results can be compared
    // without waiting.
    std::optional<NotificationSettings> gotSettings;
    std::optional<std::vector<DeliveredNotification>> gotDelivered;
    std::optional<bool> gotGranted;
    module.center.getSettings([&](NotificationSettings answer) { gotSettings = answer; });
    module.center.getDelivered([&](std::vector<DeliveredNotification> answer) { gotDelivered = answer; });
    module.center.requestAuthorization([&](bool answer) { gotGranted = answer; });
    EXPECT_EQ(gotSettings, settings);
    EXPECT_EQ(gotDelivered, delivered);
    EXPECT_EQ(gotGranted, granted);
  }
  // An empty list is still an answer: the callback has to run with an empty vector and not leave
  // none unset.
  AcrossTheInterface empty({.deliveredList = {}});
  std::optional<std::vector<DeliveredNotification>> none;
  empty.center.getDelivered([&](std::vector<DeliveredNotification> answer) { none = answer; });
  EXPECT_EQ(none, std::vector<DeliveredNotification>{});
}

TEST(CenterInterface, TheRunLoopAndTheLinksAreTheModules) {
  AcrossTheInterface module;
  module.center.removeAllDelivered();
  // One target without an app and one with, since the absent app must not arrive as an empty
  // string.
  module.center.openTarget("https://example.invalid/?a=1&b=2", std::nullopt);
  module.center.openTarget("sparefold://week", "firefox");
  // The wait is counted in milliseconds (two minutes) and the limit below in seconds (twelve
  // hours). A mix-up of units on the way would change the logged numbers.
  module.center.runUntil(milliseconds(120'000));
  module.center.finishWhenNoLongerShown(seconds(43'200));
  module.center.finish();
  EXPECT_EQ(module.log.removeAllCalls, 1);
  EXPECT_EQ(module.log.opened,
            (std::vector<std::pair<std::string, std::optional<std::string>>>{
                {"https://example.invalid/?a=1&b=2", std::nullopt}, {"sparefold://week", "firefox"}}));
  EXPECT_EQ(module.log.waits, std::vector{milliseconds(120'000)});
  EXPECT_EQ(module.log.shownLimit, seconds(43'200));
  EXPECT_TRUE(module.log.finished);
}

TEST(CenterInterface, ClicksReachTheProgramsDelegate) {
  AcrossTheInterface module;
  RecordingDelegate delegate;
  EXPECT_EQ(module.log.delegate, nullptr) << "the module's centre has no delegate until the program sets one";
  module.center.setDelegate(delegate);
  // Fatal on failure, because the loop below calls through this pointer.
  ASSERT_NE(module.log.delegate, nullptr);
  // A click with url and app, one with only a url, and one with neither.
  const UserInfo clicks[] = {{.url = "sparefold://feedback", .app = "firefox"}, {.url = "sparefold://week"}, {}};
  for (const UserInfo& click : clicks) {
    int completions = 0;
    // Here the call runs the other way: the fake's side calls the delegate it was handed, the
    // click must come out at the program's RecordingDelegate, and its completion must travel back
    // to this lambda exactly once.
    module.log.delegate->didReceive({.userInfo = click}, [&] { ++completions; });
    EXPECT_EQ(completions, 1);
  }
  EXPECT_EQ(delegate.clicks, std::vector<UserInfo>(std::begin(clicks), std::end(clicks)));
}

TEST(CenterInterface, TheProgramsCentreEndsTheModules) {
  CenterLog log;
  {
    // The log lives outside the block, so it can still be read once the centre is gone. Destroying
    // ModuleCenter has to reach through the interface to ~FakeCenter, which sets the flag.
    ModuleCenter center(CenterExport::interfaceOf(std::make_unique<FakeCenter>(CenterScript{}, log)));
    EXPECT_FALSE(log.destroyed);
  }
  EXPECT_TRUE(log.destroyed);
}

TEST(CenterInterface, TheModuleOpensOnlyForItsOwnInterfaceVersion) {
  // Without a session bus the module's centre connects to nothing.
  unsetenv("DBUS_SESSION_BUS_ADDRESS");
  // The environment belongs to the whole process, so both variables stay unset for tests that run
  // later in it.
  unsetenv("DISPLAY");
  // RTLD_NOW resolves every symbol at load time, so one that is missing fails here with a dlerror
  // text and not at a later call. RTLD_LOCAL keeps the module's symbols from resolving those of
  // other libraries.
  void* module = dlopen(BACK_END_MODULE, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(module, nullptr) << dlerror();
  auto open = reinterpret_cast<SparefoldNotifyOpenCenter>(dlsym(module, sparefoldNotifyOpenCenterName));
  ASSERT_NE(open, nullptr);
  // Zeroed so that the check after the refused call can tell that no centre was handed out.
  SparefoldNotifyCenterInterface center{};
  EXPECT_FALSE(open(sparefoldNotifyInterfaceVersion + 1, &center));
  EXPECT_EQ(center.center, nullptr);
  ASSERT_TRUE(open(sparefoldNotifyInterfaceVersion, &center));
  // No ModuleCenter wraps this raw interface, so the test has to end the centre itself.
  center.destroy(center.center);
}

}  // namespace
}  // namespace sparefold::notify
