/*
 * Keeps the state of the feedback prompt in a file in the store's folder. A change goes through
 * record, which reads the stored state, applies one outcome to it and writes the result back.
 */
#include "sparefold/host/FeedbackPromptFile.h"

#include <algorithm>
#include <system_error>

#include "sparefold/documents/FeedbackFile.h"
#include "sparefold/platform/RegularFile.h"
#include "sparefold/prompts/FeedbackPrompt.h"
#include "sparefold/translation/Text.h"

namespace sparefold::host {

using documents::FeedbackFile;

std::int64_t FeedbackPromptFile::loggedDiffCount(const documents::PersistedState& state) {
  // A Diff with a deletion time stays in state.decisions but is not counted: three Diffs, one of
  // them deleted, give 2.
  return std::ranges::count_if(state.decisions, [](const Decision& decision) { return !decision.deletedAt(); });
}

FeedbackPromptOutcome FeedbackPromptFile::observed(const documents::PersistedState& state, Instant now) {
  return FeedbackPromptOutcome::observed(loggedDiffCount(state), now);
}

std::expected<FeedbackPromptState, CommandError> FeedbackPromptFile::read(Instant now) const {
  std::filesystem::path path = store_.folder() / FeedbackFile::fileName;
  std::error_code error;
  // exists also returns false when the check itself fails, so error tells the two apart. A file
  // that is absent gives a new state installed at now, which is not written here; a failed check
  // goes on to the read below.
  if (!std::filesystem::exists(path, error) && !error) return FeedbackPromptState{.installedAt = now};
  std::optional<std::string> bytes = platform::readRegularFile(path);
  if (!bytes) return std::unexpected(CommandError::input(FeedbackFile::fileName, translation::tr("cannot be read")));
  auto state = FeedbackFile::parse(*bytes);
  if (!state) return std::unexpected(CommandError::input(FeedbackFile::fileName, state.error().message()));
  return *state;
}

std::expected<void, CommandError> FeedbackPromptFile::write(const FeedbackPromptState& state) const {
  auto encoded = FeedbackFile::encode(state);
  // An encoding failure returns before the store is asked to write, so the file keeps its content.
  if (!encoded) return std::unexpected(CommandError::input(FeedbackFile::fileName, encoded.error().description));
  return store_.write(FeedbackFile::fileName, *encoded);
}

std::expected<FeedbackPromptState, CommandError> FeedbackPromptFile::record(const FeedbackPromptOutcome& outcome,
                                                                            Instant now) const {
  // A file that cannot be read or parsed stops here, so it is not replaced by a new state.
  auto stored = read(now);
  if (!stored) return stored;
  FeedbackPromptState next = FeedbackPrompt::applying(outcome, *stored);
  if (auto written = write(next); !written) return std::unexpected(written.error());
  return next;
}

std::expected<FeedbackPromptState, CommandError> FeedbackPromptFile::recordLinkOpened(Instant now) const {
  return record(FeedbackPromptOutcome::pushTapped(now), now);
}

}  // namespace sparefold::host
