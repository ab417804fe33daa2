#pragma once

#include <cstdint>

namespace sparefold::notify {

// Raw values as the status line prints them.
enum class AlertStyle : std::int64_t { none = 0, banner = 1, alert = 2 };

}  // namespace sparefold::notify
