/*
 * Escapes control characters byte by byte: a line feed becomes \x0a.
 */
#include "sparefold/shell/Printable.h"

namespace sparefold::shell {

std::string printable(std::string_view text) {
  constexpr std::string_view digits = "0123456789abcdef";
  std::string written;
  written.reserve(text.size());
  for (const char c : text) {
    // Unsigned, since a negative char, such as a byte of a UTF-8 letter, would pass for a control
    // character.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      written += "\\x";
      written += digits[byte >> 4];
      written += digits[byte & 0xF];
    } else {
      written += c;
    }
  }
  return written;
}

}  // namespace sparefold::shell
