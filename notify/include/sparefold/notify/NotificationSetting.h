#pragma once

#include <cstdint>

namespace sparefold::notify {

// Raw values as the status line prints them.
enum class NotificationSetting : std::int64_t { notSupported = 0, disabled = 1, enabled = 2 };

}  // namespace sparefold::notify
