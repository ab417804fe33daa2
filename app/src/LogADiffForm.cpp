/*
 * Turns the dialog's typed fields into a decision and writes it to the ledger. The fields are
 * gathered as the text a command would take, and the host layer parses them against an open
 * session. Saving opens its own session, builds the decision, then appends it and credits the
 * chosen goal within one ledger change. A failure at any step comes back as a field and a problem.
 */
#include "sparefold/app/LogADiffForm.h"

#include <sstream>
#include <utility>

#include "sparefold/app/LedgerSession.h"
#include "sparefold/host/GoalCredit.h"
#include "sparefold/host/LedgerChange.h"

namespace sparefold::app {
namespace {

// Empty text is a value left out, as an option not given on the command line.
std::optional<std::string> given(const std::string& text) {
  if (text.empty()) return std::nullopt;
  return text;
}

}  // namespace

// The domain's errors read "FIELD: what is wrong"; a form shows the second part beside the first.
LogADiffForm::FieldError LogADiffForm::FieldError::of(const host::CommandError& error) {
  // An error that names its field is used as it is. Otherwise the message is cut at its first ":
  // ", so "amount: too large" gives "amount" and "too large"; without one, "ledger" takes the
  // blame.
  if (!error.field.empty()) return {.field = error.field, .problem = error.problem};
  const std::size_t colon = error.message.find(": ");
  if (colon == std::string::npos) return {.field = "ledger", .problem = error.message};
  return {.field = error.message.substr(0, colon), .problem = error.message.substr(colon + 2)};
}

host::DiffInput LogADiffForm::input() const {
  host::DiffInput typed{.amount = amount,
                        .category = category,
                        .label = given(label),
                        .note = given(note),
                        .confidence = confidence,
                        .at = at};
  if (kind == Kind::spentLess) typed.actual = actual;
  // A swap carries each side as name=amount: "Latte", "5", "Tea" and "2" give swap "Latte=5" and
  // to "Tea=2".
  if (kind == Kind::swapped) {
    typed.swap = consideredName + "=" + amount;
    typed.to = chosenName + "=" + actual;
  }
  return typed;
}

std::expected<Decision, LogADiffForm::FieldError> LogADiffForm::decision(const host::HostSession& session) const {
  auto made = input().decision(session);
  if (!made) return std::unexpected(FieldError::of(made.error()));
  return std::move(*made);
}

std::expected<Decision, LogADiffForm::FieldError> LogADiffForm::save(const Ledger& ledger) const {
  std::ostringstream answer;  // the dialog has nothing to print
  auto session = LedgerSession::open(ledger, answer);
  if (!session) return std::unexpected(FieldError::of(session.error()));
  auto decision = this->decision(*session);
  if (!decision) return std::unexpected(decision.error());
  auto changed = host::LedgerChange::apply(
      *session, [&](documents::PersistedState& state) -> std::expected<void, host::CommandError> {
        // Copied, not moved: the credit below and the final return still need the decision.
        state.decisions.push_back(*decision);
        if (!goalId) return {};
        auto credited = host::GoalCredit::forDiff(*session, state, *goalId, decision->diffCents(), decision->id());
        if (!credited) return std::unexpected(credited.error());
        return {};
      });
  if (!changed) return std::unexpected(FieldError::of(changed.error()));
  return std::move(*decision);
}

}  // namespace sparefold::app
