#pragma once

#include <cstdint>
#include <string>

namespace sparefold::presentation {

// A number of Diffs in words.
struct DiffCount {
  // "1 Diff", "3 Diffs", in English whatever the user's language: the form the documents keep for
  // another program to show later (the voice sentences, the notices scheduled ahead).
  static std::string words(std::int64_t count) { return std::to_string(count) + (count == 1 ? " Diff" : " Diffs"); }
  // "1 Diff logged", "3 Diffs logged" in the user's language, with its plural forms.
  [[nodiscard]] static std::string logged(std::int64_t count);
};

}  // namespace sparefold::presentation
