#include "sparefold/app/DeletedDiff.h"

#include <sstream>

#include "sparefold/app/LedgerSession.h"
#include "sparefold/host/DiffDeletion.h"
#include "sparefold/json/CaseNames.h"
#include "sparefold/ledger/DecisionKind.h"
#include "sparefold/translation/Text.h"

namespace sparefold::app {
namespace {

// The store names the value it refused ("id: no Diff has the id …"); the window's user typed no id,
// so the reason stands as a sentence of its own.
std::string sentence(std::string message) {
  constexpr std::string_view naming = "id: ";
  if (message.starts_with(naming)) message.erase(0, naming.size());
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
  if (!deletion) return std::unexpected(sentence(deletion.error().message));
  const Decision& deleted = deletion->deleted;
  // TRANSLATORS: {0} is the Diff's label, {1} what it had credited to goals (" and its $5.00 credited to
  // Trip"), often nothing.
  return translation::trf("Deleted {0}{1}", {deleted.label().value_or(std::string(caseName(deleted.kind()))),
                                             deletion->withdrawnClause(session->money)});
}

}  // namespace sparefold::app
