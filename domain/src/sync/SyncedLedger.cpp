/*
 * Holds a ledger as five lists of entries, one list per kind of record, and converts between these
 * and plain records. stamped() passes a State of plain records and the entries held so far to
 * LedgerMerge::restamp, with the same `at` and `by` for every list; state() goes the other way and
 * keeps only the records. merge() joins two ledgers and the codec maps one to a JSON object. Each
 * of these names the five lists one by one, so a new list has to be added to all of them.
 */
#include "sparefold/sync/SyncedLedger.h"

#include <string_view>
#include <utility>

#include "sparefold/json/ObjectReader.h"
#include "sparefold/json/Writer.h"
#include "sparefold/sync/LedgerMerge.h"

namespace sparefold {
namespace {

// Every record's identifier is its `id`: an accessor of the checked records, a field of Plan.
template <class Record>
std::vector<LedgerEntry<Record>> restamped(std::vector<LedgerEntry<Record>> existing,
                                           const std::vector<Record>& records, Instant at, std::string_view by) {
  return LedgerMerge::restamp<Record>(
      {.existing = std::move(existing), .records = records, .id = &Record::id, .at = at, .by = by});
}

// Copies in entry order and filters nothing, so a decision whose isDeleted() holds comes along as
// well.
template <class Record>
std::vector<Record> recordsOf(const std::vector<LedgerEntry<Record>>& entries) {
  std::vector<Record> records;
  records.reserve(entries.size());
  for (const LedgerEntry<Record>& entry : entries) records.push_back(entry.record);
  return records;
}

}  // namespace

// Each list is merged on its own, so nothing here checks links between lists, such as an
// allocation's goalId against the merged goals.
SyncedLedger SyncedLedger::merge(SyncedLedger local, SyncedLedger remote) {
  return SyncedLedger{
      .decisions = LedgerMerge::merge(std::move(local.decisions), std::move(remote.decisions)),
      .goals = LedgerMerge::merge(std::move(local.goals), std::move(remote.goals)),
      .allocations = LedgerMerge::merge(std::move(local.allocations), std::move(remote.allocations)),
      .plans = LedgerMerge::merge(std::move(local.plans), std::move(remote.plans)),
      .recurringRules = LedgerMerge::merge(std::move(local.recurringRules), std::move(remote.recurringRules))};
}

// The copy is a temporary, so the call picks the && overload below rather than this one again;
// *this stays unchanged.
SyncedLedger SyncedLedger::stamped(const State& records, Instant at, std::string_view by) const& {
  return SyncedLedger(*this).stamped(records, at, by);
}

// Moves the five lists out of this ledger, which must not be read for its entries afterwards;
// `records` is only read.
SyncedLedger SyncedLedger::stamped(const State& records, Instant at, std::string_view by) && {
  return SyncedLedger{.decisions = restamped(std::move(decisions), records.decisions, at, by),
                      .goals = restamped(std::move(goals), records.goals, at, by),
                      .allocations = restamped(std::move(allocations), records.allocations, at, by),
                      .plans = restamped(std::move(plans), records.plans, at, by),
                      .recurringRules = restamped(std::move(recurringRules), records.recurringRules, at, by)};
}

SyncedLedger::State SyncedLedger::state() const {
  return State{.decisions = recordsOf(decisions),
               .goals = recordsOf(goals),
               .allocations = recordsOf(allocations),
               .plans = recordsOf(plans),
               .recurringRules = recordsOf(recurringRules)};
}

namespace json {

// Four lists are required. Only recurringRules may be absent, and then reads as an empty list, the
// same as a ledger without rules.
std::expected<SyncedLedger, DecodeError> Codec<SyncedLedger>::decode(const Value& value) {
  return ObjectReader::read(value, [](ObjectReader& object) {
    return SyncedLedger{.decisions = object.required<std::vector<LedgerEntry<Decision>>>("decisions"),
                        .goals = object.required<std::vector<LedgerEntry<Goal>>>("goals"),
                        .allocations = object.required<std::vector<LedgerEntry<Allocation>>>("allocations"),
                        .plans = object.required<std::vector<LedgerEntry<Plan>>>("plans"),
                        .recurringRules = object.optional<std::vector<LedgerEntry<RecurringRule>>>("recurringRules")
                                              .value_or(std::vector<LedgerEntry<RecurringRule>>{})};
  });
}

void Codec<SyncedLedger>::encode(Writer& writer, const SyncedLedger& ledger) {
  writer.object()
      .field("decisions", ledger.decisions)
      .field("goals", ledger.goals)
      .field("allocations", ledger.allocations)
      .field("plans", ledger.plans)
      .field("recurringRules", ledger.recurringRules);
}

}  // namespace json
}  // namespace sparefold
