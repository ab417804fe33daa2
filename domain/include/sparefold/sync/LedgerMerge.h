#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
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
    Entries<Record> existing;  // the stamped list as last stored or received
    std::span<const Record> records;  // the records as they are now
    std::function<std::string_view(const Record&)> id;
    Instant at;  // this write
    std::string_view by;  // this writer
  };

  // One entry per identifier: the newest of local followed by remote (on a full tie the first seen,
  // so local before remote), sorted by identifier in code point order. An entry on one side only
  // survives: a record removed on one device comes back from a device that still has it.
  template <class Record>
  [[nodiscard]] static Entries<Record> merge(Entries<Record> local, Entries<Record> remote);

  // One entry per record, in the records' order: the existing entry of the record's identifier while
  // it still holds an equal record, so that an unchanged record keeps its old stamp and loses no merge
  // it should win; otherwise a new entry stamped `at` by `by`. Of duplicate identifiers in `existing`
  // the last counts, and entries whose identifier no record has any more are dropped.
  template <class Record>
  [[nodiscard]] static Entries<Record> restamp(RestampInputs<Record> inputs);

 private:
  static constexpr std::size_t none = static_cast<std::size_t>(-1);

  // The existing entry each record keeps (`none` for a record that needs a new stamp), and how many
  // records keep each existing entry.
  struct Keeping {
    std::vector<std::size_t> entryOfRecord;
    std::vector<std::size_t> keepersOfEntry;
  };

  template <class Record>
  static Keeping keptEntries(const RestampInputs<Record>& inputs);
};

template <class Record>
LedgerMerge::Entries<Record> LedgerMerge::merge(Entries<Record> local, Entries<Record> remote) {
  // Positions count through local and then remote; the table's keys view the entries' own ids, which
  // stay in place until the winners are moved out at the end.
  const std::size_t total = local.size() + remote.size();
  auto entryAt = [&](std::size_t position) -> LedgerEntry<Record>& {
    return position < local.size() ? local[position] : remote[position - local.size()];
  };
  std::unordered_map<std::string_view, std::size_t> winners;
  winners.reserve(total);
  for (std::size_t position = 0; position < total; ++position) {
    const LedgerEntry<Record>& entry = entryAt(position);
    auto [winner, added] = winners.try_emplace(entry.id, position);
    if (!added && entry.isNewerThan(entryAt(winner->second))) winner->second = position;
  }
  std::vector<std::pair<std::string_view, std::size_t>> byId(winners.begin(), winners.end());
  std::ranges::sort(byId, {}, &std::pair<std::string_view, std::size_t>::first);
  Entries<Record> merged;
  merged.reserve(byId.size());
  for (const auto& winner : byId) merged.push_back(std::move(entryAt(winner.second)));
  return merged;
}

template <class Record>
LedgerMerge::Keeping LedgerMerge::keptEntries(const RestampInputs<Record>& inputs) {
  std::unordered_map<std::string_view, std::size_t> latest;
  latest.reserve(inputs.existing.size());
  for (std::size_t position = 0; position < inputs.existing.size(); ++position) {
    latest.insert_or_assign(inputs.existing[position].id, position);
  }
  Keeping keeping{.entryOfRecord = std::vector<std::size_t>(inputs.records.size(), none),
                  .keepersOfEntry = std::vector<std::size_t>(inputs.existing.size(), 0)};
  for (std::size_t position = 0; position < inputs.records.size(); ++position) {
    const Record& record = inputs.records[position];
    auto found = latest.find(inputs.id(record));
    if (found == latest.end() || inputs.existing[found->second].record != record) continue;
    keeping.entryOfRecord[position] = found->second;
    ++keeping.keepersOfEntry[found->second];
  }
  return keeping;
}

template <class Record>
LedgerMerge::Entries<Record> LedgerMerge::restamp(RestampInputs<Record> inputs) {
  Keeping keeping = keptEntries(inputs);
  Entries<Record> stamped;
  stamped.reserve(inputs.records.size());
  for (std::size_t position = 0; position < inputs.records.size(); ++position) {
    const Record& record = inputs.records[position];
    const std::size_t kept = keeping.entryOfRecord[position];
    if (kept == none) {
      stamped.push_back({.id = std::string(inputs.id(record)),
                         .updatedAt = inputs.at,
                         .updatedBy = std::string(inputs.by),
                         .record = record});
    } else if (--keeping.keepersOfEntry[kept] == 0) {
      // The last record to keep this entry takes it; any earlier one took a copy.
      stamped.push_back(std::move(inputs.existing[kept]));
    } else {
      stamped.push_back(inputs.existing[kept]);
    }
  }
  return stamped;
}

}  // namespace sparefold
