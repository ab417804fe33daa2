#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "sparefold/json/DecodeError.h"
#include "sparefold/json/EncodeError.h"
#include "sparefold/json/Value.h"
#include "sparefold/sync/SyncedLedger.h"

namespace sparefold::documents {

// A synced ledger as sparefold writes it to a file: the ledger's own object with, as one more key that
// readers of synced ledgers ignore, the currency its amounts are in, so that a machine never merges
// amounts of another currency as its own. Files written before the key was added carry none.
struct SyncFile {
  // This device's sync state, kept in the data folder in this form: its ledger as last stamped, so that
  // records it did not change since keep the stamps they had and cannot win over another device's later
  // edit. An exported file goes wherever the user says.
  static constexpr std::string_view fileName = "sync.json";
  static constexpr std::string_view currencyKey = "currency";
  // The form of the file: a later Sparefold that changes what its records mean writes a higher number,
  // and a file in a form this one does not know is refused whole rather than merged as if it did.
  // Files written before the key was added carry none and are of the first form.
  static constexpr std::string_view formatKey = "format";
  static constexpr std::int64_t format = 1;

  SyncedLedger ledger;
  std::optional<std::string> currency;

  // The file's text, whole or not at all: a synced ledger, a "currency" that is a string if any, and a
  // "format" no newer than this program's.
  // Every envelope carries its own record's id, and no record comes twice in one list; the error
  // names the first envelope that does not (decisions[1]: envelope "b" holds decision "x").
  [[nodiscard]] static std::expected<SyncFile, DecodeError> read(std::string_view text);
  // The same from the file's parsed root, for a document that holds more beside it.
  [[nodiscard]] static std::expected<SyncFile, DecodeError> decode(const json::Value& root);
  // The text of `ledger` kept in `currency`.
  [[nodiscard]] static std::expected<std::string, EncodeError> write(const SyncedLedger& ledger,
                                                                     std::string_view currency);

  friend bool operator==(const SyncFile&, const SyncFile&) = default;
};

}  // namespace sparefold::documents
