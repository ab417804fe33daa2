/*
 * Describes a decoding failure and where it happened, the path growing from the innermost key
 * outwards.
 */
#include "sparefold/json/DecodeError.h"

namespace sparefold {

DecodeError DecodeError::inside(std::string_view key) const {
  DecodeError outer{.description = description, .codingPath = std::string(key)};
  if (!codingPath.empty()) {
    // An index joins without a dot: "[2].name" inside "goals" becomes "goals[2].name".
    if (codingPath.front() != '[') outer.codingPath += '.';
    outer.codingPath += codingPath;
  }
  return outer;
}

std::string DecodeError::message() const {
  if (codingPath.empty()) return description;
  return codingPath + ": " + description;
}

}  // namespace sparefold
