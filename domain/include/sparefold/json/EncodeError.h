#pragma once

#include <string>

namespace sparefold {

// A value that JSON cannot carry: a number that is not finite, text that is not valid UTF-8, or a
// value outside the cases of its enumeration.
struct EncodeError {
  std::string description;

  friend bool operator==(const EncodeError&, const EncodeError&) = default;
};

}  // namespace sparefold
