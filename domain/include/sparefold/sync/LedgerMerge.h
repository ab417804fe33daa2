#pragma once

#include <absl/container/flat_hash_map.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sparefold/calendar/Instant.h"
#include "sparefold/sync/LedgerEntry.h"

namespace sparefold {

// The two steps of syncing one list of records: stamping the records a device holds, and merging
// two devices' stamped lists. Both take the lists they consume by value, so that a caller who hands
// them over pays for no copies.
struct LedgerMerge {
  template <class Record>
  using Entries = std::vector<LedgerEntry<Record>>;

  template <class Record>
  struct RestampInputs {
    Entries<Record> existing;         // the stamped list as last stored or received
    std::span<const Record> records;  // the records as they are now
    std::function<std::string_view(const Record&)> id;
    Instant at;           // this write
    std::string_view by;  // this writer
  };

  // One entry per identifier: the newest of local followed by remote (on a full tie the first seen,
  // so local before remote), sorted by identifier in code point order. An entry on one side only
  // survives: a record removed on one device comes back from a device that still has it.
  template <class Record>
  [[nodiscard]] static Entries<Record> merge(Entries<Record> local, Entries<Record> remote);

  // One entry per record, in the records' order: the existing entry of the record's identifier while
  // it still holds an equal record, so that an unchanged record keeps its old stamp and cannot win over
  // an edit another device made since; otherwise a new entry stamped `at` by `by`. Of duplicate
  // identifiers in `existing` the last counts, and entries whose identifier no record has any more are
  // dropped.
  template <class Record>
  [[nodiscard]] static Entries<Record> restamp(RestampInputs<Record> inputs);

 private:
  static constexpr std::size_t none = static_cast<std::size_t>(-1);

  // A merge winner as the final sort sees it. The identifier's first eight bytes, read as a big-endian
  // number (zeros past its end), order two identifiers whenever they differ, so the sort compares
  // numbers and reads the identifiers themselves, scattered over the entries, only on equal bytes.
  struct Winner {
    std::uint64_t leadingBytes;
    std::string_view id;
    std::size_t position;

    explicit Winner(std::string_view winnerId, std::size_t at);
    static bool inIdOrder(const Winner& left, const Winner& right) {
      if (left.leadingBytes != right.leadingBytes) return left.leadingBytes < right.leadingBytes;
      return left.id < right.id;
    }
  };

  // Of each record, the existing entry it keeps, or `none` when it needs a new stamp.
  using KeptEntries = std::vector<std::size_t>;

  // Whether every kept entry stays where it is: the usual case, records listed in their entries'
  // order, where the existing list becomes the result without moving an entry.
  [[nodiscard]] static bool keepsEveryEntryInPlace(const KeptEntries& kept);

  // Whether existing entry `entry` holds record `record`, identifier and every field alike.
  template <class Record>
  static bool holdsRecord(const RestampInputs<Record>& inputs, std::size_t entry, std::size_t record);
  template <class Record>
  static KeptEntries keptEntries(const RestampInputs<Record>& inputs);
  template <class Record>
  static LedgerEntry<Record> newEntry(const RestampInputs<Record>& inputs, const Record& record);
  template <class Record>
  static Entries<Record> restampedInPlace(RestampInputs<Record> inputs, const KeptEntries& kept);
  template <class Record>
  static Entries<Record> restampedInOrder(RestampInputs<Record> inputs, const KeptEntries& kept);
};

inline LedgerMerge::Winner::Winner(std::string_view winnerId, std::size_t at)
    : leadingBytes(0), id(winnerId), position(at) {
  for (std::size_t index = 0; index < 8; ++index) {
    const std::uint64_t byte = index < id.size() ? static_cast<unsigned char>(id[index]) : 0u;
    leadingBytes = (leadingBytes << 8) | byte;
  }
}

inline bool LedgerMerge::keepsEveryEntryInPlace(const KeptEntries& kept) {
  for (std::size_t position = 0; position < kept.size(); ++position) {
    if (kept[position] != none && kept[position] != position) return false;
  }
  return true;
}

template <class Record>
LedgerMerge::Entries<Record> LedgerMerge::merge(Entries<Record> local, Entries<Record> remote) {
  // Positions count through local and then remote; the table's keys view the entries' own ids, which
  // stay in place until the winners are moved out at the end.
  const std::size_t total = local.size() + remote.size();
  auto entryAt = [&](std::size_t position) -> LedgerEntry<Record>& {
    return position < local.size() ? local[position] : remote[position - local.size()];
  };
  absl::flat_hash_map<std::string_view, std::size_t> winners;
  winners.reserve(total);
  for (std::size_t position = 0; position < total; ++position) {
    const LedgerEntry<Record>& entry = entryAt(position);
    auto [winner, added] = winners.try_emplace(entry.id, position);
    if (!added && entry.isNewerThan(entryAt(winner->second))) winner->second = position;
  }
  std::vector<Winner> byId;
  byId.reserve(winners.size());
  for (const auto& [id, position] : winners) byId.emplace_back(id, position);
  std::ranges::sort(byId, Winner::inIdOrder);
  Entries<Record> merged;
  merged.reserve(byId.size());
  for (const Winner& winner : byId) merged.push_back(std::move(entryAt(winner.position)));
  return merged;
}

template <class Record>
bool LedgerMerge::holdsRecord(const RestampInputs<Record>& inputs, std::size_t entry, std::size_t record) {
  const LedgerEntry<Record>& existing = inputs.existing[entry];
  return existing.id == inputs.id(inputs.records[record]) && existing.record == inputs.records[record];
}

template <class Record>
LedgerMerge::KeptEntries LedgerMerge::keptEntries(const RestampInputs<Record>& inputs) {
  const std::size_t entryCount = inputs.existing.size();
  const std::size_t recordCount = inputs.records.size();
  KeptEntries kept(recordCount, none);
  // Records mostly keep their entries' places, so the pass that builds the table also compares each
  // record with the entry at its own place while that entry is at hand. Such a match is the table's
  // answer only while no identifier repeats; after a repeat every record is looked up.
  absl::flat_hash_map<std::string_view, std::size_t> latest;
  latest.reserve(entryCount);
  bool idsRepeat = false;
  for (std::size_t position = 0; position < entryCount; ++position) {
    idsRepeat = !latest.insert_or_assign(inputs.existing[position].id, position).second || idsRepeat;
    if (!idsRepeat && position < recordCount && holdsRecord(inputs, position, position)) kept[position] = position;
  }
  if (idsRepeat) std::ranges::fill(kept, none);
  for (std::size_t position = 0; position < recordCount; ++position) {
    if (kept[position] != none) continue;
    auto found = latest.find(inputs.id(inputs.records[position]));
    if (found != latest.end() && holdsRecord(inputs, found->second, position)) kept[position] = found->second;
  }
  return kept;
}

template <class Record>
LedgerEntry<Record> LedgerMerge::newEntry(const RestampInputs<Record>& inputs, const Record& record) {
  return LedgerEntry<Record>{.id = std::string(inputs.id(record)),
                             .updatedAt = inputs.at,
                             .updatedBy = std::string(inputs.by),
                             .record = record};
}

template <class Record>
LedgerMerge::Entries<Record> LedgerMerge::restamp(RestampInputs<Record> inputs) {
  const KeptEntries kept = keptEntries(inputs);
  if (keepsEveryEntryInPlace(kept)) return restampedInPlace(std::move(inputs), kept);
  return restampedInOrder(std::move(inputs), kept);
}

template <class Record>
LedgerMerge::Entries<Record> LedgerMerge::restampedInPlace(RestampInputs<Record> inputs, const KeptEntries& kept) {
  Entries<Record>& stamped = inputs.existing;
  const std::size_t count = inputs.records.size();
  if (stamped.size() > count) stamped.erase(stamped.begin() + static_cast<std::ptrdiff_t>(count), stamped.end());
  for (std::size_t position = 0; position < count; ++position) {
    if (kept[position] != none) continue;
    if (position < stamped.size()) {
      stamped[position] = newEntry(inputs, inputs.records[position]);
    } else {
      stamped.push_back(newEntry(inputs, inputs.records[position]));
    }
  }
  return std::move(stamped);
}

template <class Record>
LedgerMerge::Entries<Record> LedgerMerge::restampedInOrder(RestampInputs<Record> inputs, const KeptEntries& kept) {
  // An entry kept by several records (only repeated records do that) is copied for all but the last,
  // which takes it.
  std::vector<std::size_t> keepersLeft(inputs.existing.size(), 0);
  for (std::size_t entry : kept) {
    if (entry != none) ++keepersLeft[entry];
  }
  Entries<Record> stamped;
  stamped.reserve(inputs.records.size());
  for (std::size_t position = 0; position < inputs.records.size(); ++position) {
    const std::size_t entry = kept[position];
    if (entry == none) {
      stamped.push_back(newEntry(inputs, inputs.records[position]));
    } else if (--keepersLeft[entry] == 0) {
      stamped.push_back(std::move(inputs.existing[entry]));
    } else {
      stamped.push_back(inputs.existing[entry]);
    }
  }
  return stamped;
}

}  // namespace sparefold
