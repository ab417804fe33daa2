#pragma once

#include <string_view>
#include <vector>

namespace sparefold {

// The characters of UTF-8 `text` as the user sees them (grapheme clusters: a letter with its accents,
// a CR LF pair), in order. Bytes that are not UTF-8 fall into characters of their own.
std::vector<std::string_view> characters(std::string_view text);

// The first code point of `character`, negative when it does not start with valid UTF-8.
int firstCodePoint(std::string_view character);

bool isValidUtf8(std::string_view text);

}  // namespace sparefold
