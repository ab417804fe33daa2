/*
 * Adds, credits and archives goals, each in a ledger session opened for that one call. The three
 * methods give their edit to inSession(), which turns both a session that will not open and an
 * edit that is refused into a FieldError, so callers handle one kind of failure.
 */
#include "sparefold/app/GoalsForm.h"

#include <sstream>

#include "sparefold/app/LedgerSession.h"
#include "sparefold/host/GoalEdits.h"

namespace sparefold::app {
namespace {

// Runs `edit` in a session of the window's ledger; the page has nothing to print.
template <class Written, class Edit>
std::expected<Written, GoalsForm::FieldError> inSession(const GoalsForm::Ledger& ledger, const Edit& edit) {
  // Declared before the session that is given it, so it is destroyed after it.
  std::ostringstream answer;
  auto session = LedgerSession::open(ledger, answer);
  // Without a session the edit is not run at all.
  if (!session) return std::unexpected(GoalsForm::FieldError::of(session.error()));
  auto done = edit(*session);
  if (!done) return std::unexpected(GoalsForm::FieldError::of(done.error()));
  return std::move(*done);
}

}  // namespace

std::expected<Goal, GoalsForm::FieldError> GoalsForm::add(const Ledger& ledger, const NewGoal& goal) {
  // A blank date field arrives as an empty string and is passed on as no date; "2030-01-31" goes
  // on as typed.
  const host::GoalEdits::NewGoal typed{.name = goal.name,
                                       .target = goal.target,
                                       .date = goal.date.empty() ? std::nullopt : std::optional(goal.date),
                                       .photo = goal.photo};
  return inSession<Goal>(ledger, [&](host::HostSession& session) { return host::GoalEdits::add(session, typed); });
}

std::expected<Allocation, GoalsForm::FieldError> GoalsForm::credit(const Ledger& ledger, const std::string& goalId,
                                                                   const std::string& amount) {
  return inSession<Allocation>(ledger, [&](host::HostSession& session) {
    return host::GoalEdits::credit(session, {.goal = goalId, .amount = amount});
  });
}

std::expected<Goal, GoalsForm::FieldError> GoalsForm::archive(const Ledger& ledger, const std::string& goalId) {
  return inSession<Goal>(ledger, [&](host::HostSession& session) { return host::GoalEdits::archive(session, goalId); });
}

}  // namespace sparefold::app
