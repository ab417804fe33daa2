#pragma once

#include <expected>

#include "sparefold/calendar/Instant.h"
#include "sparefold/documents/PersistedState.h"
#include "sparefold/host/CommandError.h"
#include "sparefold/host/LedgerStore.h"
#include "sparefold/prompts/FeedbackPromptOutcome.h"
#include "sparefold/prompts/FeedbackPromptState.h"

namespace sparefold::host {

// The feedback prompt's memory of asks and answers, kept in the data folder (`documents::FeedbackFile`).
// A folder without it counts as installed when it is first read, so the week before the first ask
// starts when sparefold first meets the folder.
class FeedbackPromptFile {
 public:
  explicit FeedbackPromptFile(const LedgerStore& store) : store_(store) {}

  // The stored state, or a new one installed at `now` when there is none. A file that is not the
  // stored form is an error naming it, and is left as it is.
  [[nodiscard]] std::expected<FeedbackPromptState, CommandError> read(Instant now) const;
  [[nodiscard]] std::expected<void, CommandError> write(const FeedbackPromptState& state) const;
  // What the prompt learns from the ledger at `now`: how many Diffs the user has logged and kept.
  static FeedbackPromptOutcome observed(const documents::PersistedState& state, Instant now);
  static std::int64_t loggedDiffCount(const documents::PersistedState& state);

  // Folds `outcome`, which happened at `now`, into the stored state.
  [[nodiscard]] std::expected<FeedbackPromptState, CommandError> record(const FeedbackPromptOutcome& outcome,
                                                                        Instant now) const;
  // The feedback link comes from the push asking for feedback: opening it at `now`, wherever it is
  // opened, is the ask the user answered.
  [[nodiscard]] std::expected<FeedbackPromptState, CommandError> recordLinkOpened(Instant now) const;

 private:
  const LedgerStore& store_;
};

}  // namespace sparefold::host
