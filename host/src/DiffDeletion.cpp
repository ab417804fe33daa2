#include "sparefold/host/DiffDeletion.h"

#include "CommandSupport.h"
#include "sparefold/host/LedgerChange.h"
#include "sparefold/host/RecordCopies.h"

namespace sparefold::host {
namespace {

// Takes back the credits of Diff `id`: its allocations go, and each goal holds what they had added
// less (never below zero, should the goal already hold less than its credits).
std::vector<DiffDeletion::Withdrawn> withdrawCredits(documents::PersistedState& state, std::string_view id) {
  std::vector<DiffDeletion::Withdrawn> withdrawn;
  for (Goal& goal : state.goals) {
    Money credited = Money::zero;
    for (const Allocation& allocation : state.allocations) {
      if (allocation.decisionId() == id && allocation.goalId() == goal.id())
        credited = credited + allocation.amountCents();
    }
    if (credited == Money::zero) continue;
    const Money left = goal.allocatedCents() - credited;
    goal = goal.with({.allocatedCents = left < Money::zero ? Money::zero : left}).value_or(goal);
    withdrawn.push_back({.goalName = goal.name(), .amount = credited});
  }
  std::erase_if(state.allocations, [&](const Allocation& allocation) { return allocation.decisionId() == id; });
  return withdrawn;
}

}  // namespace

std::expected<DiffDeletion, CommandError> DiffDeletion::apply(const HostSession& session, const std::string& id) {
  std::optional<DiffDeletion> deletion;
  auto changed =
      LedgerChange::apply(session, [&](documents::PersistedState& state) -> std::expected<void, CommandError> {
        auto decision = commandsupport::findById(state.decisions, id, "id", "Diff");
        if (!decision) return std::unexpected(decision.error());
        if ((*decision)->isDeleted())
          return std::unexpected(CommandError::input("id", "Diff \"" + id + "\" is deleted already"));
        **decision = RecordCopies::deleted(**decision, session.now);
        // Money a deleted Diff never kept cannot stay credited to a goal.
        deletion = DiffDeletion{.deleted = **decision, .withdrawn = withdrawCredits(state, id)};
        return {};
      });
  if (!changed) return std::unexpected(changed.error());
  return std::move(*deletion);
}

std::string DiffDeletion::withdrawnClause(const presentation::MoneyFormatter& money) const {
  std::string clause;
  for (std::size_t index = 0; index < withdrawn.size(); ++index) {
    clause += index == 0 ? " and its " : index + 1 == withdrawn.size() ? " and " : ", ";
    clause += money.rawString(withdrawn[index].amount.cents, true) + (index == 0 ? " credited to " : " to ");
    clause += withdrawn[index].goalName;
  }
  return clause;
}

}  // namespace sparefold::host
