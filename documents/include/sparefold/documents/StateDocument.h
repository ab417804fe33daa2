#pragma once

#include <filesystem>
#include <string_view>

#include "sparefold/documents/DecisionSink.h"
#include "sparefold/documents/PersistedState.h"
#include "sparefold/json/Parser.h"

namespace sparefold::documents {

// The desktop application's state document, "state.json" in its folder, read the way every widget
// reads it: in the native form, else rewritten from the host form, else the empty state. Nothing is
// reported, nothing is kept between reads, and the document is never written.
struct StateDocument {
  static constexpr std::string_view fileName = "state.json";

  // The state in `folder`'s document. A document that is missing, not a regular file (a FIFO there
  // never holds the reader up), unreadable or larger than platform::maxDocumentBytes reads as the
  // empty state.
  [[nodiscard]] static PersistedState read(const std::filesystem::path& folder);
  // The state that a document's bytes hold, by the same rules.
  [[nodiscard]] static PersistedState decode(std::string_view bytes);
  // The same with a parser the caller keeps, so that reading one document after another reuses its memory.
  [[nodiscard]] static PersistedState decode(std::string_view bytes, json::Parser& parser);

  // The same readings with the decisions handed to `decisions` as they are read (see DecisionSink)
  // instead of kept: the state returned has none, and `decisions` has taken exactly the decisions the
  // reading above would return, in their order.
  [[nodiscard]] static PersistedState read(const std::filesystem::path& folder, DecisionSink& decisions);
  [[nodiscard]] static PersistedState decode(std::string_view bytes, DecisionSink& decisions);
};

}  // namespace sparefold::documents
