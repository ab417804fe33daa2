#pragma once

#include <expected>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "sparefold/documents/KeptKeys.h"
#include "sparefold/documents/PersistedState.h"
#include "sparefold/documents/UndoStep.h"
#include "sparefold/host/CommandError.h"
#include "sparefold/host/FolderLock.h"

namespace sparefold::host {

// The ledger's state document in the shared folder, as its one writer keeps it. It reads the document
// in either form the widgets read, but where the widgets skip, stand in or fall back to an empty
// ledger it refuses: a change written over a document it could not read whole would lose the user's
// records. The keys it does not know are written back in their places. Every change keeps what it
// replaces for `undo`, and each document found in the host form stays beside the native one,
// untouched, under the time it was replaced.
class LedgerStore {
 public:
  // Followed by "." and the UTC time the host form was replaced (20260311T100000Z), and by "-2", "-3" …
  // when that name is taken.
  static constexpr std::string_view hostFormFileName = "state.json.host-form";

  // The document as read: its bytes (none when there is no document yet), the state they hold, the
  // keys they hold beside it and whether they were in the host form.
  struct Document {
    std::optional<std::string> bytes;
    documents::PersistedState state;
    documents::KeptKeys keptKeys = {};
    bool hostForm = false;
  };

  // What a command that only shows the ledger shows: the whole state when the document reads whole,
  // else what the widgets read of it, with one line saying so.
  struct Shown {
    documents::PersistedState state;
    std::optional<std::string> partial = std::nullopt;
  };

  // A file a change writes beside the state document, whole; nothing removes it.
  struct FileChange {
    std::string name;
    std::optional<std::string> bytes;
  };

  explicit LedgerStore(std::filesystem::path folder) : folder_(std::move(folder)) {}

  [[nodiscard]] const std::filesystem::path& folder() const { return folder_; }
  [[nodiscard]] std::filesystem::path documentPath() const;

  // The current document; a missing one is the empty ledger. A document that does not read in either
  // form, or that does not read whole (a record, an amount, an optional field), is an error naming the
  // document and the first value it could not read.
  [[nodiscard]] std::expected<Document, CommandError> read() const;
  // The same for showing: a document in either form that does not read whole is shown as far as the
  // widgets read it, never as if it were whole.
  [[nodiscard]] std::expected<Shown, CommandError> readToShow() const;
  // The state a document's bytes hold, by the same rules.
  [[nodiscard]] static std::expected<Document, CommandError> decode(std::string bytes);

  // Takes the folder's lock for a change, then finishes a change cut short after its document was in
  // place (or forgets one that never was) and removes the temporary files killed writers left.
  [[nodiscard]] std::expected<FolderLock, CommandError> lockForChange() const;

  // Writes `next` in the native form, with `current`'s kept keys, over `current` and the files
  // `alongside` beside it, as one change that `undo` takes back whole (a host-form document replaced is
  // also kept as a host form of its own). The new document is read back before it is written: one that would not read
  // whole is refused. Should a write fail, the document and the last undo step are left as they were.
  [[nodiscard]] std::expected<void, CommandError> replace(const Document& current,
                                                          const documents::PersistedState& next,
                                                          std::span<const FileChange> alongside = {}) const;
  // Puts back every file the last change replaced, when the document is still the one it wrote; there
  // is then nothing to undo.
  [[nodiscard]] std::expected<documents::PersistedState, CommandError> restorePrevious() const;
  // Whether a change is kept to be undone; `restorePrevious` may still refuse it, should another
  // program have replaced the document since.
  [[nodiscard]] bool keepsUndoStep() const;

  // Writes one of the folder's other documents atomically.
  [[nodiscard]] std::expected<void, CommandError> write(std::string_view fileName, std::string_view bytes) const;

 private:
  // A name for the next host form kept, not yet taken in the folder.
  [[nodiscard]] std::string hostFormCopyName() const;
  [[nodiscard]] std::expected<void, CommandError> publish(const documents::UndoStep& pending,
                                                          std::string_view document) const;
  [[nodiscard]] std::expected<void, CommandError> finish(const documents::UndoStep& pending) const;
  [[nodiscard]] std::expected<void, CommandError> remove(std::string_view fileName) const;

  std::filesystem::path folder_;
};

}  // namespace sparefold::host
