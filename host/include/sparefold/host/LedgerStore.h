#pragma once

#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "sparefold/documents/PersistedState.h"
#include "sparefold/host/CommandError.h"

namespace sparefold::host {

// The ledger's state document in the shared folder, as its one writer keeps it. It reads the document
// in either form the widgets read, but where the widgets fall back to an empty ledger it refuses: a
// change written over a document it could not read whole would lose the user's records. Every change
// keeps the document it replaces for `undo`, and a document first found in the host form stays beside
// the native one, untouched.
class LedgerStore {
 public:
  static constexpr std::string_view previousFileName = "state.json.previous";
  static constexpr std::string_view hostFormFileName = "state.json.host-form";

  // The document as read: its bytes (none when there is no document yet), the state they hold and
  // whether they were in the host form.
  struct Document {
    std::optional<std::string> bytes;
    documents::PersistedState state;
    bool hostForm = false;
  };

  explicit LedgerStore(std::filesystem::path folder) : folder_(std::move(folder)) {}

  [[nodiscard]] const std::filesystem::path& folder() const { return folder_; }
  [[nodiscard]] std::filesystem::path documentPath() const;

  // The current document; a missing one is the empty ledger. A document that does not read in either
  // form, or whose goals, allocations, plans, recurring rules or generated keys do not all read, is an
  // error naming the document.
  [[nodiscard]] std::expected<Document, CommandError> read() const;
  // The state a document's bytes hold, by the same rules.
  [[nodiscard]] static std::expected<Document, CommandError> decode(std::string bytes);

  // Writes `next` in the native form over `current`, keeping `current`'s bytes as the previous
  // document (and, the first time a host-form document is replaced, as the host form).
  [[nodiscard]] std::expected<void, CommandError> replace(const Document& current,
                                                          const documents::PersistedState& next) const;
  // Puts the previous document back in place of the current one; there is then no previous document.
  [[nodiscard]] std::expected<documents::PersistedState, CommandError> restorePrevious() const;

  // Writes one of the folder's other documents atomically.
  [[nodiscard]] std::expected<void, CommandError> write(std::string_view fileName, std::string_view bytes) const;

 private:
  std::filesystem::path folder_;
};

}  // namespace sparefold::host
