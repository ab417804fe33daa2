#pragma once

#include <string>

#include "sparefold/ledger/Decision.h"
#include "sparefold/ledger/DecisionKind.h"

namespace sparefold::host {

// How a Diff is named where a person reads it: its label, or, when it has none, its kind as a word of
// the user's language ("skipped", "verzichtet"). The documents and JSON keep the kind's case name.
struct DiffName {
  [[nodiscard]] static std::string of(const Decision& decision);
  // The kind as a word of the user's language.
  [[nodiscard]] static const char* kindWord(DecisionKind kind);
};

}  // namespace sparefold::host
