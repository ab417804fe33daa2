#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "sparefold/presentation/art/VectorPath.h"

namespace sparefold::presentation {

// The small path-data language of the receipt pictures: M L H V C A Z in absolute (upper case) and
// relative (lower case) forms, numbers without exponents. Any text is accepted: what cannot be read
// is skipped or ends the path, and reading always ends (in time linear in the text's length).
struct SVGPath {
  // A command letter (number 0) or a number (no command).
  struct Token {
    std::optional<char> command{};
    double number = 0;

    friend bool operator==(const Token&, const Token&) = default;
  };

  [[nodiscard]] static std::vector<Token> tokenize(std::string_view text);
  [[nodiscard]] static VectorPath path(std::string_view text);
  [[nodiscard]] static VectorPath path(std::span<const Token> tokens);
};

}  // namespace sparefold::presentation
