#pragma once

#include <optional>
#include <string>

#include "sparefold/goals/Goal.h"
#include "sparefold/ledger/Decision.h"

namespace sparefold::host {

// Copies of stored records with one field changed by the user and every other field as stored.
struct RecordCopies {
  static Decision deleted(const Decision& decision, Instant at);
  static Goal withStatus(const Goal& goal, GoalStatus status);
  // Fresh identifiers for new records: 128 random bits as a lower-case UUID.
  static std::string newId();
};

}  // namespace sparefold::host
