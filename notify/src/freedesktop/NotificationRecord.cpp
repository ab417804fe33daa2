/*
 * Works on lists of recorded notifications in memory; reading and writing them is left to the
 * caller. Posting goes by identifier: a new post replaces the old entry and reuses its server id.
 * Removing and checking compare whole entries, so a process acts only on its own post, not on a
 * later one with the same identifier.
 */
#include "sparefold/notify/freedesktop/NotificationRecord.h"

#include <algorithm>

namespace sparefold::notify {

std::vector<RecordedNotification> NotificationRecord::postedTo(const std::vector<RecordedNotification>& entries,
                                                               const std::optional<ServerInstance>& server) {
  std::vector<RecordedNotification> posted;
  if (!server) return posted;
  std::ranges::copy_if(entries, std::back_inserter(posted),
                       [&](const RecordedNotification& entry) { return entry.server == *server; });
  return posted;
}

void NotificationRecord::replace(std::vector<RecordedNotification>& entries, const RecordedNotification& posted) {
  // Keeps one entry per identifier, newest last: posting "a" again to a, b, c gives b, c, a.
  std::erase_if(entries, [&](const RecordedNotification& entry) { return entry.identifier == posted.identifier; });
  entries.push_back(posted);
}

std::optional<std::uint32_t> NotificationRecord::replacedServerId(const std::vector<RecordedNotification>& entries,
                                                                  const std::string& identifier) {
  auto found = std::ranges::find(entries, identifier, &RecordedNotification::identifier);
  if (found == entries.end()) return std::nullopt;
  return found->serverId;
}

void NotificationRecord::remove(std::vector<RecordedNotification>& entries, const RecordedNotification& posted) {
  // If a later post has already taken the entry's place, nothing is equal and the list stays as it
  // is.
  std::erase(entries, posted);
}

bool NotificationRecord::holds(const std::vector<RecordedNotification>& entries, const RecordedNotification& posted) {
  return std::ranges::find(entries, posted) != entries.end();
}

std::vector<DeliveredNotification> NotificationRecord::delivered(const std::vector<RecordedNotification>& entries) {
  std::vector<DeliveredNotification> list;
  list.reserve(entries.size());
  for (const RecordedNotification& entry : entries) list.push_back({entry.identifier, entry.title});
  return list;
}

}  // namespace sparefold::notify
