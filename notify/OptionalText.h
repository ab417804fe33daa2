#pragma once

#include <optional>
#include <string>

namespace sparefold::notify {

// An absent text crosses the interface between program and module as a null pointer.
struct OptionalText {
  static const char* pointer(const std::optional<std::string>& text) { return text ? text->c_str() : nullptr; }

  static std::optional<std::string> from(const char* text) {
    return text != nullptr ? std::optional<std::string>(text) : std::nullopt;
  }
};

}  // namespace sparefold::notify
