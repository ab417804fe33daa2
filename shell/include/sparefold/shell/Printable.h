#pragma once

#include <string>
#include <string_view>

namespace sparefold::shell {

// The text with each control character written as \xNN, so that a message naming what was typed
// stays one line whatever was typed.
[[nodiscard]] std::string printable(std::string_view text);

}  // namespace sparefold::shell
