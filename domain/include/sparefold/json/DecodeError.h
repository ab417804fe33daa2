#pragma once

#include <string>
#include <string_view>

namespace sparefold {

// Why a document or record could not be read. `description` is the reason in the ledger's own words
// (for instance: Invalid DayKey value: "2023-02-30"); `codingPath` says where in the document it
// happened (for instance: decisions[3].dayKey) and is empty at the top level.
struct DecodeError {
  std::string description;
  std::string codingPath;

  // The same error seen from one level further out: `key` is the object key or "[i]" array index
  // under which the failing value stood.
  [[nodiscard]] DecodeError inside(std::string_view key) const;
  // The path and the description in one line, for people.
  [[nodiscard]] std::string message() const;

  friend bool operator==(const DecodeError&, const DecodeError&) = default;
};

}  // namespace sparefold
