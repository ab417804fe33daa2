#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sparefold::fuzz {

// The fields of a form as a person may type them, from one fuzz input: `count` texts separated by
// NUL bytes, the ones the input runs out before left empty.
inline std::vector<std::string> typedFields(std::string_view input, std::size_t count) {
  std::vector<std::string> texts;
  std::size_t start = 0;
  while (texts.size() < count) {
    if (start > input.size()) {
      texts.emplace_back();
      continue;
    }
    std::size_t end = std::min(input.find('\0', start), input.size());
    texts.emplace_back(input.substr(start, end - start));
    start = end + 1;
  }
  return texts;
}

// A field left empty is a value not given, as an option left off a command line.
inline std::optional<std::string> given(std::string text) {
  if (text.empty()) return std::nullopt;
  return text;
}

}  // namespace sparefold::fuzz
