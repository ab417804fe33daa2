#include "sparefold/notify/UnavailableCenter.h"

#include <thread>

namespace sparefold::notify {

void UnavailableCenter::getDelivered(std::function<void(std::vector<DeliveredNotification>)> completion) {
  completion({});
}

void UnavailableCenter::getSettings(std::function<void(NotificationSettings)> completion) {
  completion({.authorizationStatus = AuthorizationStatus::denied});
}

void UnavailableCenter::requestAuthorization(std::function<void(bool granted)> completion) { completion(false); }

void UnavailableCenter::add(const NotificationRequest&, std::function<void()> completion) { completion(); }

// Nothing can arrive, so the run lasts the whole wait unless a completion has already ended it.
void UnavailableCenter::runUntil(std::chrono::milliseconds wait) {
  if (!finished_) std::this_thread::sleep_for(wait);
}

}  // namespace sparefold::notify
