#pragma once

#include <memory>
#include <vector>

#include "notify/CenterInterface.h"
#include "notify/NotificationCenter.h"

namespace sparefold::notify {

// The program's side of the interface between program and module: the module's centre, driven
// through its C table, as the NotificationCenter the helper's modes use.
//
// The completions stay on this side. The module is handed a C function of the program and a
// pointer to the completion, which this object keeps until it goes, after the module's centre
// (the module drops any call still pending then), so a completion that never comes costs nothing.
class ModuleCenter final : public NotificationCenter {
 public:
  explicit ModuleCenter(SparefoldNotifyCenterInterface center) : center_(center) {}
  ~ModuleCenter() override;
  ModuleCenter(const ModuleCenter&) = delete;
  ModuleCenter& operator=(const ModuleCenter&) = delete;

  void setDelegate(NotificationDelegate& delegate) override;
  void removeAllDelivered() override;
  void getDelivered(std::function<void(std::vector<DeliveredNotification>)> completion) override;
  void getSettings(std::function<void(NotificationSettings)> completion) override;
  void requestAuthorization(std::function<void(bool granted)> completion) override;
  void add(const NotificationRequest& request, std::function<void()> completion) override;
  void openTarget(const std::string& url, const std::optional<std::string>& app) override;
  void runUntil(std::chrono::milliseconds wait) override;
  void finish() override;
  void finishWhenNoLongerShown(std::chrono::seconds limit) override;

 private:
  // Keeps `completion` for as long as this object lives and returns where it is kept.
  template <typename Kept>
  Kept* keep(Kept completion);

  SparefoldNotifyCenterInterface center_;
  NotificationDelegate* delegate_ = nullptr;
  std::vector<std::shared_ptr<void>> completions_;
};

}  // namespace sparefold::notify
