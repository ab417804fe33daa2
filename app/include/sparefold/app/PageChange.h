#pragma once

#include <expected>
#include <sstream>
#include <utility>

#include "sparefold/app/LedgerSession.h"
#include "sparefold/app/LogADiffForm.h"
#include "sparefold/host/CommandError.h"
#include "sparefold/host/HostSession.h"

namespace sparefold::app {

// A change made from one of the window's pages, run as the matching `sparefold` command runs: in the
// session the ledger opens (nothing while the lock hides it), its refusal split into the field it
// names and the domain's words for it.
struct PageChange {
  using FieldError = LogADiffForm::FieldError;

  // `change(session)`, the host's change of the ledger, whole or with nothing written.
  template <class Change>
  [[nodiscard]] static auto run(const LogADiffForm::Ledger& ledger, Change change)
      -> std::expected<typename std::invoke_result_t<Change, const host::HostSession&>::value_type, FieldError> {
    std::ostringstream answer;  // a page has nothing to print
    auto session = LedgerSession::open(ledger, answer);
    if (!session) return std::unexpected(FieldError::of(session.error()));
    auto changed = change(std::as_const(*session));
    if (!changed) return std::unexpected(FieldError::of(changed.error()));
    return std::move(*changed);
  }
};

}  // namespace sparefold::app
