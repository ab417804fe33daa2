/*
 * Presents a C++ notification centre as a table of plain function pointers working on an opaque
 * handle. A call goes through the handle to the centre, with plain arguments converted on the way
 * in; the answer comes back through the caller's callback, converted on the way out. The `context`
 * pointer given with a callback is handed back untouched and is never owned here.
 */
#include "notify/CenterExport.h"

#include <string>
#include <utility>
#include <vector>

#include "notify/OptionalText.h"

namespace sparefold::notify {
namespace {

// Hands the centre's clicks to the program's click handler.
class ClickForwarder final : public NotificationDelegate {
 public:
  ClickForwarder(SparefoldNotifyClicked clicked, void* context) : clicked_(clicked), context_(context) {}

  void didReceive(const NotificationResponse& response, const std::function<void()>& completionHandler) override {
    clicked_(context_, OptionalText::pointer(response.userInfo.url), OptionalText::pointer(response.userInfo.app));
    // Completion is reported once the program's handler has returned, so work the handler puts off
    // is not waited for.
    completionHandler();
  }

 private:
  SparefoldNotifyClicked clicked_;
  void* context_;
};

SparefoldNotifySettings plainSettings(const NotificationSettings& settings) {
  // The raw numbers are passed on unchecked, so a value the enums do not list still reaches the
  // program unchanged.
  return {.authorizationStatus = std::to_underlying(settings.authorizationStatus),
          .alertSetting = std::to_underlying(settings.alertSetting),
          .alertStyle = std::to_underlying(settings.alertStyle),
          .soundSetting = std::to_underlying(settings.soundSetting),
          .notificationCenterSetting = std::to_underlying(settings.notificationCenterSetting),
          .lockScreenSetting = std::to_underlying(settings.lockScreenSetting)};
}

NotificationRequest request(const SparefoldNotifyRequest& plain) {
  // Only url and app go through OptionalText, since they may be absent; the other three are
  // expected to be there.
  return {.identifier = plain.identifier,
          .title = plain.title,
          .body = plain.body,
          .userInfo = {.url = OptionalText::from(plain.url), .app = OptionalText::from(plain.app)}};
}

}  // namespace
}  // namespace sparefold::notify

// What the module's table points at: the centre, and the forwarder of its clicks once the program
// has asked for them.
struct SparefoldNotifyCenter {
  std::unique_ptr<sparefold::notify::NotificationCenter> center;
  // Null until a click handler is set. The centre is given only a reference to the forwarder, so
  // the handle has to keep it alive.
  std::unique_ptr<sparefold::notify::ClickForwarder> clicks;
};

namespace sparefold::notify {

// Every function of the table is noexcept: an exception of the module's runtime must end the
// process here rather than unwind into the program's.
SparefoldNotifyCenterInterface CenterExport::interfaceOf(std::unique_ptr<NotificationCenter> center) {
  // The lambdas capture nothing, which is what lets them become plain function pointers; all state
  // travels in the handle. The handle is allocated here and freed by `destroy`, so the program
  // must call that once and use no other function of the table afterwards.
  return {
      .center = new SparefoldNotifyCenter{.center = std::move(center), .clicks = nullptr},
      .destroy = [](SparefoldNotifyCenter* exported) noexcept { delete exported; },
      .setClickHandler =
          [](SparefoldNotifyCenter* exported, SparefoldNotifyClicked clicked, void* context) noexcept {
            exported->clicks = std::make_unique<ClickForwarder>(clicked, context);
            exported->center->setDelegate(*exported->clicks);
          },
      .removeAllDelivered = [](SparefoldNotifyCenter* exported) noexcept { exported->center->removeAllDelivered(); },
      .getDelivered =
          [](SparefoldNotifyCenter* exported, SparefoldNotifyDeliveredDone done, void* context) noexcept {
            // `done` and `context` are captured by value, so they stay usable even if the centre
            // answers after this function has returned.
            exported->center->getDelivered([done, context](std::vector<DeliveredNotification> notifications) {
              std::vector<SparefoldNotifyDelivered> plain;
              for (const DeliveredNotification& notification : notifications) {
                // The pointers borrow the text of `notifications`, which is why the loop takes
                // references: pointers into a copy would dangle after each round. They hold only
                // until `done` returns, so the program must copy what it keeps.
                plain.push_back({.identifier = notification.identifier.c_str(), .title = notification.title.c_str()});
              }
              // With nothing delivered the count is 0 and the data pointer may be null, so the
              // receiver must go by the count.
              done(context, plain.data(), plain.size());
            });
          },
      .getSettings =
          [](SparefoldNotifyCenter* exported, SparefoldNotifySettingsDone done, void* context) noexcept {
            exported->center->getSettings(
                [done, context](NotificationSettings settings) { done(context, plainSettings(settings)); });
          },
      .requestAuthorization =
          [](SparefoldNotifyCenter* exported, SparefoldNotifyGrantedDone done, void* context) noexcept {
            exported->center->requestAuthorization([done, context](bool granted) { done(context, granted); });
          },
      .add =
          [](SparefoldNotifyCenter* exported, const SparefoldNotifyRequest* plain, SparefoldNotifyDone done,
             void* context) noexcept { exported->center->add(request(*plain), [done, context] { done(context); }); },
      .openTarget =
          [](SparefoldNotifyCenter* exported, const char* url, const char* app) noexcept {
            exported->center->openTarget(url, OptionalText::from(app));
          },
      .runUntil =
          [](SparefoldNotifyCenter* exported, int64_t waitMilliseconds) noexcept {
            exported->center->runUntil(std::chrono::milliseconds(waitMilliseconds));
          },
      .finish = [](SparefoldNotifyCenter* exported) noexcept { exported->center->finish(); },
      .finishWhenNoLongerShown =
          [](SparefoldNotifyCenter* exported, int64_t limitSeconds) noexcept {
            // This limit is in seconds, whereas runUntil takes milliseconds: 90 here means a
            // minute and a half.
            exported->center->finishWhenNoLongerShown(std::chrono::seconds(limitSeconds));
          },
  };
}

}  // namespace sparefold::notify
