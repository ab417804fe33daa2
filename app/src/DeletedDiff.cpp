#include "sparefold/app/DeletedDiff.h"

#include <sstream>

#include "sparefold/app/LedgerSession.h"
#include "sparefold/host/DiffDeletion.h"
#include "sparefold/host/reports/DiffName.h"

namespace sparefold::app {
namespace {

// The store names the value it refused ("id: no Diff has the id …"); the window's user typed no id,
// so the reason stands as a sentence of its own.
std::string sentence(const host::CommandError& error) {
  std::string message = error.field == "id" ? error.problem : error.message;
  if (!message.empty() && message.front() >= 'a' && message.front() <= 'z') message.front() -= 'a' - 'A';
  return message;
}

}  // namespace

std::expected<std::string, std::string> DeletedDiff::remove(const LogADiffForm::Ledger& ledger,
                                                            const std::string& decisionId) {
  std::ostringstream answer;  // the window says what it deleted in its own sentence
  auto session = LedgerSession::open(ledger, answer);
  if (!session) return std::unexpected(session.error().message);
  auto deletion = host::DiffDeletion::apply(*session, decisionId);
  if (!deletion) return std::unexpected(sentence(deletion.error()));
  const Decision& deleted = deletion->deleted;
  return deletion->sentence(host::DiffName::of(deleted), session->money);
}

}  // namespace sparefold::app
