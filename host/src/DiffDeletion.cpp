#include "sparefold/host/DiffDeletion.h"

#include "CommandSupport.h"
#include "sparefold/host/LedgerChange.h"
#include "sparefold/host/RecordCopies.h"
#include "sparefold/translation/Text.h"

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
        auto decision =
            commandsupport::findById(state.decisions, id, "id", translation::translatable("no Diff has the id \"{}\""));
        if (!decision) return std::unexpected(decision.error());
        if ((*decision)->isDeleted())
          return std::unexpected(CommandError::input("id", translation::trf("Diff \"{}\" is deleted already", {id})));
        **decision = RecordCopies::deleted(**decision, session.now);
        // Money a deleted Diff never kept cannot stay credited to a goal.
        deletion = DiffDeletion{.deleted = **decision, .withdrawn = withdrawCredits(state, id)};
        return {};
      });
  if (!changed) return std::unexpected(changed.error());
  return std::move(*deletion);
}

std::string DiffDeletion::sentence(std::string_view name, const presentation::MoneyFormatter& money) const {
  using translation::trf;
  if (withdrawn.empty()) return trf("Deleted {}", {name});
  auto amount = [&](const Withdrawn& credit) { return money.rawString(credit.amount.cents, true); };
  // TRANSLATORS: a credit taken back from a goal: {0} is the amount, {1} the goal's name.
  std::string credits = trf("{0} credited to {1}", {amount(withdrawn.front()), withdrawn.front().goalName});
  for (std::size_t index = 1; index < withdrawn.size(); ++index) {
    // TRANSLATORS: one more credit taken back, after the first: {0} is the amount, {1} the goal's name.
    const std::string next = trf("{0} to {1}", {amount(withdrawn[index]), withdrawn[index].goalName});
    // TRANSLATORS: a list of credits: {0} those before, {1} the last one.
    if (index + 1 == withdrawn.size()) credits = trf("{0} and {1}", {credits, next});
    // TRANSLATORS: a list of credits: {0} those before, {1} the next one (more follow).
    else
      credits = trf("{0}, {1}", {credits, next});
  }
  // TRANSLATORS: {0} is the Diff deleted, {1} the credits taken back with it from goals.
  return trf("Deleted {0} and its {1}", {name, credits});
}

}  // namespace sparefold::host
