/*
 * Words the errors for enum names and numbers that match no case; the path starts empty, for
 * DecodeError::inside to extend.
 */
#include "sparefold/json/CaseNames.h"

namespace sparefold::casenames {

DecodeError unknownName(std::string_view typeName, std::string_view name) {
  return DecodeError{.description = "Unknown " + std::string(typeName) + " value: \"" + std::string(name) + "\"",
                     .codingPath = {}};
}

// Returns bare text, unlike unknownName.
std::string unknownNumber(std::string_view typeName, std::int64_t number) {
  return "Unknown " + std::string(typeName) + " value: " + std::to_string(number);
}

}  // namespace sparefold::casenames
