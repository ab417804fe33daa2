#pragma once

#include <expected>
#include <string_view>
#include <vector>

#include "sparefold/calendar/Instant.h"
#include "sparefold/goals/Allocation.h"
#include "sparefold/goals/Goal.h"
#include "sparefold/json/Codec.h"
#include "sparefold/ledger/Decision.h"
#include "sparefold/plans/Plan.h"
#include "sparefold/recurrence/RecurringRule.h"
#include "sparefold/sync/LedgerEntry.h"

namespace sparefold {

// One device's sync state: every record of the ledger in its envelope. After local edits the device
// stamps its current records onto the ledger it last stored; after receiving another device's ledger
// it merges the two, its own as local, and uses the merged state. There are no tombstones: a deleted
// decision stays with `deletedAt` set, and other records that leave a device are no longer written.
struct SyncedLedger {
  // The five record lists, each in its ledger's order.
  struct State {
    std::vector<Decision> decisions = {};
    std::vector<Goal> goals = {};
    std::vector<Allocation> allocations = {};
    std::vector<Plan> plans = {};
    std::vector<RecurringRule> recurringRules = {};

    friend bool operator==(const State&, const State&) = default;
  };

  std::vector<LedgerEntry<Decision>> decisions = {};
  std::vector<LedgerEntry<Goal>> goals = {};
  std::vector<LedgerEntry<Allocation>> allocations = {};
  std::vector<LedgerEntry<Plan>> plans = {};
  std::vector<LedgerEntry<RecurringRule>> recurringRules = {};

  // Each of the five lists merged by LedgerMerge::merge, local with local.
  [[nodiscard]] static SyncedLedger merge(SyncedLedger local, SyncedLedger remote);

  // This ledger's lists restamped with `records`, which this write at `at` by writer `by` stores.
  [[nodiscard]] SyncedLedger stamped(const State& records, Instant at, std::string_view by) const&;
  [[nodiscard]] SyncedLedger stamped(const State& records, Instant at, std::string_view by) &&;

  // The records of every entry, in the ledger's order.
  [[nodiscard]] State state() const;

  friend bool operator==(const SyncedLedger&, const SyncedLedger&) = default;
};

namespace json {
// The four older lists are required; a ledger without "recurringRules" (or with null) has none. All
// five keys are always written, empty lists included.
template <>
struct Codec<SyncedLedger> {
  [[nodiscard]] static std::expected<SyncedLedger, DecodeError> decode(const Value& value);
  static void encode(Writer& writer, const SyncedLedger& ledger);
};
}  // namespace json

}  // namespace sparefold
