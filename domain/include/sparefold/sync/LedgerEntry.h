#pragma once

#include <expected>
#include <string>
#include <string_view>

#include "sparefold/calendar/Instant.h"
#include "sparefold/json/ObjectReader.h"
#include "sparefold/json/Writer.h"

namespace sparefold {

// A record as it travels between the user's devices: the record itself, and when and by whom it was
// last written. Two copies of a ledger are merged entry by entry by these stamps alone; the record
// inside is never looked at.
template <class Record>
struct LedgerEntry {
  std::string id;  // the record's id
  Instant updatedAt;
  std::string updatedBy;  // the device or installation that wrote it, as the caller names them
  Record record;

  // The later write is newer; of two writes at the same time, the one whose writer sorts later. Writers
  // sort by Unicode scalar values: std::string compares bytes as unsigned, and byte order is code
  // point order in UTF-8. Same time and same writer: neither is newer.
  [[nodiscard]] bool isNewerThan(const LedgerEntry& other) const {
    if (updatedAt != other.updatedAt) return updatedAt > other.updatedAt;
    return updatedBy > other.updatedBy;
  }

  friend bool operator==(const LedgerEntry&, const LedgerEntry&) = default;
};

// The id a ledger record carries: an accessor on the records that check their fields, a field on the
// plain ones.
template <class Record>
[[nodiscard]] std::string_view recordId(const Record& record) {
  if constexpr (requires { record.id(); }) {
    return record.id();
  } else {
    return record.id;
  }
}

namespace json {

// All four keys are required; the record is in its own JSON form.
template <class Record>
struct Codec<LedgerEntry<Record>> {
  [[nodiscard]] static std::expected<LedgerEntry<Record>, DecodeError> decode(const Value& value) {
    return ObjectReader::read(value, [](ObjectReader& object) {
      return LedgerEntry<Record>{.id = object.required<std::string>("id"),
                                 .updatedAt = object.required<Instant>("updatedAt"),
                                 .updatedBy = object.required<std::string>("updatedBy"),
                                 .record = object.required<Record>("record")};
    });
  }

  static void encode(Writer& writer, const LedgerEntry<Record>& entry) {
    writer.object()
        .field("id", entry.id)
        .field("updatedAt", entry.updatedAt)
        .field("updatedBy", entry.updatedBy)
        .field("record", entry.record);
  }
};

}  // namespace json
}  // namespace sparefold
