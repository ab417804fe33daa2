#pragma once

#include <gio/gio.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sparefold/notify/NotificationCenter.h"
#include "sparefold/notify/freedesktop/RecordFile.h"
#include "sparefold/notify/freedesktop/RecordedNotification.h"
#include "sparefold/notify/freedesktop/ServerInstance.h"
#include "sparefold/notify/freedesktop/SessionBus.h"
#include "sparefold/platform/Handles.h"

namespace sparefold::notify {

// The notification centre of a freedesktop.org desktop: the notification server on the session
// bus (dunst, GNOME Shell, Plasma, …), reached through GDBus, with GIO's main loop as the run
// loop and GIO's application launching for links.
//
// A freedesktop server keeps no list a client could read, carries no data for a click and tells
// of a click only the connection that posted, while it is still connected. So the helper records
// what it posted (RecordFile), and the process that posted stays connected while its notification
// is shown.
class FreedesktopCenter final : public NotificationCenter {
 public:
  // How long asking for permission waits for the session bus to start a notification server on
  // demand; a server that takes longer counts as none, and permission as not granted.
  static constexpr std::chrono::milliseconds serverStartTimeout = std::chrono::seconds(5);

  explicit FreedesktopCenter(RecordFile record);
  ~FreedesktopCenter() override;
  FreedesktopCenter(const FreedesktopCenter&) = delete;
  FreedesktopCenter& operator=(const FreedesktopCenter&) = delete;

  void setDelegate(NotificationDelegate& delegate) override;
  void removeAllDelivered() override;
  void getDelivered(std::function<void(std::vector<DeliveredNotification>)> completion) override;
  void getSettings(std::function<void(NotificationSettings)> completion) override;
  void requestAuthorization(std::function<void(bool granted)> completion) override;
  void add(const NotificationRequest& request, std::function<void()> completion) override;
  // Opens only what opensOnClick allows; any other link is ignored.
  void openTarget(const std::string& url, const std::optional<std::string>& app) override;
  void runUntil(std::chrono::milliseconds wait) override;
  void finish() override;
  void finishWhenNoLongerShown(std::chrono::seconds limit) override;

  // Whether a clicked notification may open `url`: the application's own "sparefold:" links and
  // "https:" pages only. The link comes from a command line anyone can type, and a "file:" or
  // another program's scheme would open whatever it names with a single click.
  static bool opensOnClick(std::string_view url);

 private:
  // The notification this process posted and answers for.
  struct Shown {
    RecordedNotification entry;
    bool canReportClick;
  };

  void nameOwner(std::function<void(std::optional<std::string>)> done);
  void serverInstance(std::function<void(std::optional<ServerInstance>)> done);
  void capabilities(const std::string& owner, std::function<void(std::vector<std::string>)> done);
  void doNotDisturb(const std::string& owner, std::function<void(bool)> done);
  void activatable(std::function<void(bool)> done);
  void closeNotification(const std::string& owner, std::uint32_t serverId);
  void notify(const ServerInstance& server, const NotificationRequest& request,
              const std::vector<std::string>& capabilities, std::function<void()> completion);

  void watchShown(const std::string& owner);
  void stopWatchingShown();
  void clicked(std::uint32_t serverId);
  void closed(std::uint32_t serverId, std::uint32_t reason);
  void recordChanged();
  void serverGone();
  void setDeadline(std::chrono::milliseconds wait);
  static int deadlinePassed(void* center);

  RecordFile record_;
  std::unique_ptr<SessionBus> bus_;  // null without a session bus
  platform::GMainLoopHandle loop_;
  unsigned deadline_ = 0;
  bool finished_ = false;
  NotificationDelegate* delegate_ = nullptr;
  std::optional<Shown> shown_;
  std::vector<unsigned> subscriptions_;
  platform::GObjectHandle<GFileMonitor> recordMonitor_;
};

}  // namespace sparefold::notify
