#pragma once

// What the commands share: reading typed values into records, finding records by id, and answering in
// sentences or JSON.

#include <algorithm>
#include <expected>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "sparefold/documents/PersistedState.h"
#include "sparefold/host/CommandError.h"
#include "sparefold/host/HostSession.h"
#include "sparefold/json/CaseNames.h"
#include "sparefold/json/Writer.h"
#include "sparefold/translation/Text.h"

namespace sparefold::host::commandsupport {

// The case of E named `text`, or an error naming `field` and listing the names.
template <NamedCases E>
std::expected<E, CommandError> readCase(std::string_view field, std::string_view text) {
  std::string names;
  for (const CaseName<E>& each : CaseNames<E>::cases) {
    if (each.name == text) return each.value;
    names += names.empty() ? "" : ", ";
    names += each.name;
  }
  // TRANSLATORS: {0} is the word typed, {1} the words that may be typed, which stay as they are.
  return std::unexpected(CommandError::input(field, translation::trf("\"{0}\" is not one of {1}", {text, names})));
}

// The record of `records` whose id is `id`, or an error naming `field`; `noneHasIt` is the error's
// English, marked translatable, with the id for its value.
template <class Record>
std::expected<Record*, CommandError> findById(std::vector<Record>& records, std::string_view id, std::string_view field,
                                              const char* noneHasIt) {
  auto found = std::ranges::find_if(records, [&](const Record& record) {
    if constexpr (requires { record.id(); }) {
      return record.id() == id;
    } else {
      return record.id == id;
    }
  });
  if (found == records.end()) {
    return std::unexpected(CommandError::input(field, translation::trf(noneHasIt, {id})));
  }
  return &*found;
}

// An amount for sentences: the ledger's currency, with its fraction.
std::string money(const HostSession& session, Money amount);

// A whole positive count typed on the command line.
std::expected<std::int64_t, CommandError> readCount(std::string_view field, std::string_view text);

// `sentence` on a terminal, or `record`'s JSON form with "--json".
template <class Record>
void answer(const HostSession& session, std::string_view sentence, const Record& record) {
  if (session.json) {
    session.out << json::encode(record).value_or("null") << '\n';
  } else {
    session.out << sentence << '\n';
  }
}

}  // namespace sparefold::host::commandsupport
