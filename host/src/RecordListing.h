#pragma once

#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "sparefold/documents/PersistedState.h"
#include "sparefold/host/CommandError.h"
#include "sparefold/host/HostSession.h"
#include "sparefold/host/reports/TerminalTable.h"
#include "sparefold/json/Writer.h"
#include "sparefold/translation/Text.h"

namespace sparefold::host {

// What the commands that list records share: the ledger as it stands now, and the answer as a
// terminal table or, with "--json", the records in their stored form.
struct RecordListing {
  // The ledger read and brought up to now as the next change will write it (recurring Diffs and plan
  // occurrences whose time has come, under the ids they will keep); nothing is written.
  static std::expected<documents::PersistedState, CommandError> current(const HostSession& session);

  // `{"<key>": [records]}` with "--json", else `table`, or `empty` when it has no rows.
  template <class Record>
  static std::expected<void, CommandError> print(const HostSession& session, std::string_view key,
                                                 const std::vector<Record>& records, const TerminalTable& table,
                                                 std::string_view empty) {
    if (!session.json) {
      session.out << (table.empty() ? std::string(empty) + "\n" : table.render(session.colour));
      return {};
    }
    json::Writer writer;
    writer.object().field(key, records);
    auto text = std::move(writer).finish();
    if (!text)
      return std::unexpected(
          CommandError::input(key, translation::trf("cannot be written as JSON: {}", {text.error().description})));
    session.out << *text << '\n';
    return {};
  }
};

}  // namespace sparefold::host
