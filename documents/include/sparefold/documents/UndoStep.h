#pragma once

#include <expected>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "sparefold/json/EncodeError.h"

namespace sparefold::documents {

// "state.json.undo": what "sparefold undo" puts back, one whole change at a time. It holds the bytes,
// or the absence, of every file the last change replaced (the state document and any file the change
// wrote beside it, such as "currency.json" or "sync.json"), and which state document it undoes, so a
// ledger that someone else replaced since is never undone by mistake. While a change is being
// published its step waits as "state.json.undo.pending", holding the files written beside the state
// document too, so that a change cut short after its document was in place can be finished.
struct UndoStep {
  static constexpr std::string_view fileName = "state.json.undo";
  static constexpr std::string_view pendingFileName = "state.json.undo.pending";

  // File name to its bytes; nothing when the file did not (or is not to) exist.
  using Files = std::map<std::string, std::optional<std::string>, std::less<>>;

  std::string undoes;  // the fingerprint of the state document this step undoes
  Files before;        // empty: the change leaves nothing to undo (it was an undo itself)
  Files written;       // what the change writes beside the state document

  // The step, or nothing when `bytes` are not a JSON object of that shape.
  [[nodiscard]] static std::optional<UndoStep> parse(std::string_view bytes);
  // Fails only when a file's bytes are not UTF-8 text.
  [[nodiscard]] std::expected<std::string, EncodeError> encode() const;

  friend bool operator==(const UndoStep&, const UndoStep&) = default;
};

}  // namespace sparefold::documents
