/*
 * Reads one line from standard input, hiding what is typed when input is a terminal. Piped input
 * gets no prompt, and the prompt goes to stderr so that stdout carries only command output.
 */
#include "sparefold/host/PasscodePrompt.h"

#include <termios.h>
#include <unistd.h>

#include <iostream>

namespace sparefold::host {
namespace {

std::optional<std::string> line() {
  std::string text;
  if (!std::getline(std::cin, text)) return std::nullopt;
  if (text.ends_with('\r')) text.pop_back();
  return text;
}

}  // namespace

std::optional<std::string> PasscodePrompt::read(std::string_view prompt) {
  if (::isatty(STDIN_FILENO) == 0) return line();
  std::cerr << prompt << std::flush;
  termios saved{};
  bool echoOff = ::tcgetattr(STDIN_FILENO, &saved) == 0;
  if (echoOff) {
    termios silent = saved;
    silent.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    // From here echoOff means the terminal was really changed, so the saved settings are put back
    // only then.
    echoOff = ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &silent) == 0;
  }
  std::optional<std::string> typed = line();
  if (echoOff) ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
  std::cerr << '\n';
  return typed;
}

}  // namespace sparefold::host
