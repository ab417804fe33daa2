/*
 * Translates each call into the C types of the module's table and each answer back into C++ types.
 * A call that expects an answer stores its completion with keep, then passes the module a C
 * function and the stored address. That function casts the address back and runs the completion.
 * The cast is unchecked, so the function and the stored type must be chosen as a pair.
 */
#include "notify/ModuleCenter.h"

#include "notify/OptionalText.h"

namespace sparefold::notify {
namespace {

using DeliveredCompletion = std::function<void(std::vector<DeliveredNotification>)>;
using SettingsCompletion = std::function<void(NotificationSettings)>;
using GrantedCompletion = std::function<void(bool)>;
using Completion = std::function<void()>;

NotificationSettings settings(const SparefoldNotifySettings& plain) {
  // A number with no enumerator passes through unchanged: a status of 7 stays 7.
  return {.authorizationStatus = AuthorizationStatus{plain.authorizationStatus},
          .alertSetting = NotificationSetting{plain.alertSetting},
          .alertStyle = AlertStyle{plain.alertStyle},
          .soundSetting = NotificationSetting{plain.soundSetting},
          .notificationCenterSetting = NotificationSetting{plain.notificationCenterSetting},
          .lockScreenSetting = NotificationSetting{plain.lockScreenSetting}};
}

// The program's functions the module calls back. Each is noexcept: an exception of the program's
// runtime must end the process here rather than unwind through the module's frames.
void deliveredDone(void* context, const SparefoldNotifyDelivered* notifications, size_t count) noexcept {
  // The texts are only borrowed for this call, so they are copied into strings the completion may
  // keep. With a count of 0 the pointer is never read.
  std::vector<DeliveredNotification> delivered;
  for (size_t index = 0; index < count; ++index) {
    delivered.push_back({.identifier = notifications[index].identifier, .title = notifications[index].title});
  }
  (*static_cast<DeliveredCompletion*>(context))(std::move(delivered));
}

void settingsDone(void* context, SparefoldNotifySettings plain) noexcept {
  (*static_cast<SettingsCompletion*>(context))(settings(plain));
}

void grantedDone(void* context, bool granted) noexcept { (*static_cast<GrantedCompletion*>(context))(granted); }

void done(void* context) noexcept { (*static_cast<Completion*>(context))(); }

}  // namespace

// Runs before the members go, so the completions still exist while the module's centre shuts down.
ModuleCenter::~ModuleCenter() { center_.destroy(center_.center); }

template <typename Kept>
Kept* ModuleCenter::keep(Kept completion) {
  // A shared_ptr<void> still destroys the real type, which lets one vector hold completions of
  // different kinds. The address stays valid when the vector grows, and since entries are never
  // removed singly, a completion cannot be freed while it runs.
  auto kept = std::make_shared<Kept>(std::move(completion));
  completions_.push_back(kept);
  return kept.get();
}

void ModuleCenter::setDelegate(NotificationDelegate& delegate) {
  // Set before the handler is registered, because the handler uses it without a null test. The
  // delegate is not owned and must outlive the clicks.
  delegate_ = &delegate;
  auto clicked = [](void* context, const char* url, const char* app) noexcept {
    auto* self = static_cast<ModuleCenter*>(context);
    // The C callback has no way to report a click as handled, so the completion handler does
    // nothing.
    self->delegate_->didReceive({.userInfo = {.url = OptionalText::from(url), .app = OptionalText::from(app)}}, [] {});
  };
  center_.setClickHandler(center_.center, clicked, this);
}

void ModuleCenter::removeAllDelivered() { center_.removeAllDelivered(center_.center); }

void ModuleCenter::getDelivered(DeliveredCompletion completion) {
  center_.getDelivered(center_.center, deliveredDone, keep(std::move(completion)));
}

void ModuleCenter::getSettings(SettingsCompletion completion) {
  center_.getSettings(center_.center, settingsDone, keep(std::move(completion)));
}

void ModuleCenter::requestAuthorization(GrantedCompletion completion) {
  center_.requestAuthorization(center_.center, grantedDone, keep(std::move(completion)));
}

void ModuleCenter::add(const NotificationRequest& request, Completion completion) {
  // The pointers borrow the request's strings, which is enough because the module may use them
  // only during this call.
  SparefoldNotifyRequest plain{.identifier = request.identifier.c_str(),
                               .title = request.title.c_str(),
                               .body = request.body.c_str(),
                               .url = OptionalText::pointer(request.userInfo.url),
                               .app = OptionalText::pointer(request.userInfo.app)};
  center_.add(center_.center, &plain, done, keep(std::move(completion)));
}

void ModuleCenter::openTarget(const std::string& url, const std::optional<std::string>& app) {
  center_.openTarget(center_.center, url.c_str(), OptionalText::pointer(app));
}

void ModuleCenter::runUntil(std::chrono::milliseconds wait) { center_.runUntil(center_.center, wait.count()); }

void ModuleCenter::finish() { center_.finish(center_.center); }

void ModuleCenter::finishWhenNoLongerShown(std::chrono::seconds limit) {
  // The table takes seconds here but milliseconds in runUntil, so 43200 s crosses as 43200.
  center_.finishWhenNoLongerShown(center_.center, limit.count());
}

}  // namespace sparefold::notify
