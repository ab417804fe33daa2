#pragma once

#include <expected>
#include <string>

#include "sparefold/app/LogADiffForm.h"

namespace sparefold::app {

// A Diff deleted from the History page, as `sparefold delete` deletes it, through the same store: it
// stays in the ledger marked deleted, its credits to goals go with it, and Undo brings both back.
struct DeletedDiff {
  // What was deleted ("Deleted Skipped coffee and its $4.00 credited to Bike"), or in the ledger's
  // words why nothing was (the Diff is gone or deleted already, the lock is on); nothing is written then.
  [[nodiscard]] static std::expected<std::string, std::string> remove(const LogADiffForm::Ledger& ledger,
                                                                      const std::string& decisionId);
};

}  // namespace sparefold::app
