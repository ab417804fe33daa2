#pragma once

#include <string>
#include <vector>

#include "sparefold/notify/DeliveredNotification.h"
#include "sparefold/notify/NotificationSettings.h"

namespace sparefold::notify {

// The lines the helper prints, each ending with a line feed. The host application parses them.
struct HelperOutput {
  // "delivered=N [identifier title] [identifier title]…"; with none, "delivered=0 ".
  static std::string deliveredLine(const std::vector<DeliveredNotification>& notifications);
  // The six settings as raw values on one line, then their legend.
  static std::string statusLines(const NotificationSettings& settings);
  static std::string helpText();
  static std::string versionLine();
};

}  // namespace sparefold::notify
