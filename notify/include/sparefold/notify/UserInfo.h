#pragma once

#include <optional>
#include <string>

namespace sparefold::notify {

// What a notification carries for its click: the link to open and, optionally, the application
// to open it in.
struct UserInfo {
  std::optional<std::string> url = std::nullopt;
  std::optional<std::string> app = std::nullopt;

  friend bool operator==(const UserInfo&, const UserInfo&) = default;
};

}  // namespace sparefold::notify
