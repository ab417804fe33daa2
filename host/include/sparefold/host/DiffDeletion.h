#pragma once

#include <expected>
#include <string>
#include <vector>

#include "sparefold/host/CommandError.h"
#include "sparefold/host/HostSession.h"
#include "sparefold/ledger/Decision.h"
#include "sparefold/money/Money.h"

namespace sparefold::host {

// A Diff deleted, by `sparefold delete` or from the window's History: it stays in the ledger marked
// deleted, and what it credited to goals is taken back with it, in one change "undo" takes back whole.
struct DiffDeletion {
  // What the deleted Diff had credited to one goal.
  struct Withdrawn {
    std::string goalName;
    Money amount;
  };

  Decision deleted;                  // as the ledger now holds it
  std::vector<Withdrawn> withdrawn;  // per goal, in the ledger's order of goals

  // Deletes Diff `id`; refused, with nothing written, when no Diff has that id or it is deleted already.
  [[nodiscard]] static std::expected<DiffDeletion, CommandError> apply(const HostSession& session,
                                                                       const std::string& id);

  // The whole sentence in the user's language: "Deleted NAME" and the credits taken back with it.
  [[nodiscard]] std::string sentence(std::string_view name, const presentation::MoneyFormatter& money) const;
};

}  // namespace sparefold::host
