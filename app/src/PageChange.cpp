/*
 * Splits a host error's message at its first ": " into field and problem, or puts it whole under
 * "ledger".
 */
#include "sparefold/app/PageChange.h"

namespace sparefold::app {

PageChange::FieldError PageChange::refusal(const host::CommandError& error) {
  const std::size_t colon = error.message.find(": ");
  if (colon == std::string::npos) return {.field = "ledger", .problem = error.message};
  return {.field = error.message.substr(0, colon), .problem = error.message.substr(colon + 2)};
}

}  // namespace sparefold::app
