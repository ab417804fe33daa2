#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sparefold/notify/DeliveredNotification.h"
#include "sparefold/notify/freedesktop/RecordedNotification.h"

namespace sparefold::notify {

// The operations on the helper's list of posted notifications that may still be shown.
struct NotificationRecord {
  // The entries posted to `server`; without a server there are none.
  static std::vector<RecordedNotification> postedTo(const std::vector<RecordedNotification>& entries,
                                                    const std::optional<ServerInstance>& server);

  // A new post replaces the entry with the same identifier, as the server replaces the notification.
  static void replace(std::vector<RecordedNotification>& entries, const RecordedNotification& posted);

  // The server id a new post with this identifier replaces, if the entries hold one.
  static std::optional<std::uint32_t> replacedServerId(const std::vector<RecordedNotification>& entries,
                                                       const std::string& identifier);

  // Removes exactly this post; a later post with the same identifier stays.
  static void remove(std::vector<RecordedNotification>& entries, const RecordedNotification& posted);

  static bool holds(const std::vector<RecordedNotification>& entries, const RecordedNotification& posted);

  static std::vector<DeliveredNotification> delivered(const std::vector<RecordedNotification>& entries);
};

}  // namespace sparefold::notify
