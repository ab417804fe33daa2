#pragma once

#include <expected>
#include <string>

#include "sparefold/app/LogADiffForm.h"

namespace sparefold::app {

// The Undo beside the newest Diffs: the ledger's last change taken back whole, as `sparefold undo`
// takes it back, through the same store.
struct LastChange {
  // Undoes it, or says in the ledger's words why not (nothing to undo, another program replaced the
  // ledger since, the lock is on); nothing is written then.
  [[nodiscard]] static std::expected<void, std::string> undo(const LogADiffForm::Ledger& ledger);
};

}  // namespace sparefold::app
