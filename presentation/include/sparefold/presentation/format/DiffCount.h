#pragma once

#include <cstdint>
#include <string>

namespace sparefold::presentation {

// "1 Diff", "3 Diffs": a number of Diffs in words, as sentences, reports and
// status lines say it.
struct DiffCount {
  static std::string words(std::int64_t count) { return std::to_string(count) + (count == 1 ? " Diff" : " Diffs"); }
};

}  // namespace sparefold::presentation
