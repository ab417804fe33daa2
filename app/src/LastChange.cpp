#include "sparefold/app/LastChange.h"

#include <sstream>

#include "sparefold/app/LedgerSession.h"
#include "sparefold/host/LedgerChange.h"

namespace sparefold::app {
namespace {

// The store's refusals start with what refused ("undo: there is no change to undo"): the window says
// the reason as a sentence of its own.
std::string sentence(const host::CommandError& error) {
  std::string message = error.field == "undo" ? error.problem : error.message;
  if (!message.empty() && message.front() >= 'a' && message.front() <= 'z') message.front() -= 'a' - 'A';
  return message;
}

}  // namespace

std::expected<void, std::string> LastChange::undo(const LogADiffForm::Ledger& ledger) {
  std::ostringstream answer;  // the window shows the ledger restored, not sparefold's sentence
  auto session = LedgerSession::open(ledger, answer);
  if (!session) return std::unexpected(sentence(session.error()));
  auto restored = host::LedgerChange::undoLast(*session);
  if (!restored) return std::unexpected(sentence(restored.error()));
  return {};
}

}  // namespace sparefold::app
