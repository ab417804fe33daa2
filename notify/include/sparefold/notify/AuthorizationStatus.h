#pragma once

#include <cstdint>

namespace sparefold::notify {

// Raw values as the status line prints them; a centre may report a value not listed here.
enum class AuthorizationStatus : std::int64_t { notDetermined = 0, denied = 1, authorized = 2, provisional = 3 };

}  // namespace sparefold::notify
