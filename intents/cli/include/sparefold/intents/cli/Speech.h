#pragma once

#include <expected>
#include <string>
#include <string_view>

namespace sparefold::intents {

// Says a text aloud through speech-dispatcher ("spd-say") when it is installed, else through
// "espeak-ng". The programs are build settings, found on PATH unless given as paths; the text is
// passed as one argument after "--", so no text can read as an option or reach a shell.
// The error says why nothing was said.
[[nodiscard]] std::expected<void, std::string> speak(std::string_view text);

}  // namespace sparefold::intents
