/*
 * Pins down the JSON form of a synced ledger and how two devices' copies come together. Small
 * builders make one fixed record of each kind, and entry() wraps a record with an identifier, a
 * moment and a writer, the stamp that merging goes by. The central test runs the whole path: take
 * the plain state out of a ledger, edit it, stamp the edits back in, merge with another device's
 * ledger and take the state out again. The last test merges random ledgers in shuffled, repeated
 * order to show that neither changes the result.
 */
#include "sparefold/sync/SyncedLedger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "sparefold/json/Parser.h"
#include "sparefold/json/Writer.h"
#include "tests/support/CalendarTestSupport.h"

namespace sparefold {

// GoogleTest finds this by argument-dependent lookup, so it has to stand in SyncedLedger's own
// namespace; inside the unnamed namespace below it would not be found. A ledger that cannot be
// encoded prints the fallback text.
inline void PrintTo(const SyncedLedger& ledger, std::ostream* out) {
  *out << json::encode(ledger).value_or("(unwritable ledger)");
}

namespace {

using testing::calendar;
using testing::day;
using testing::utc;

// Without an argument this is the live record; with a moment it is the same "d1" marked as
// deleted, so two versions of one identifier can meet in a merge. Baseline and actual differ by
// 1450 cents, the sum credit() carries.
Decision lunch(std::optional<Instant> deletedAt = std::nullopt) {
  return Decision::make({.id = "d1",
                         .occurredAt = utc(2025, 3, 12, 12, 30),
                         .calendar = calendar("Europe/Berlin", Weekday::monday),
                         .label = "Lunch out",
                         .baselineCents = Money{1450},
                         .actualCents = Money{0},
                         .deletedAt = deletedAt})
      .value();
}

// The balance is a parameter so that a test can hold two versions of "g1": bike(1450) matches the
// single credit, bike(2000) is a later edit.
Goal bike(std::int64_t allocated) {
  return Goal::make({.id = "g1", .name = "Bike", .targetCents = Money{60000}, .allocatedCents = Money{allocated}})
      .value();
}

Allocation credit() {
  return Allocation::make({.id = "a1", .decisionId = "d1", .goalId = "g1", .amountCents = Money{1450}}).value();
}

// Plan is filled in directly, with no make() step. Its kind stays at the default, which the JSON
// test below expects to be written as "spend".
Plan headphones() {
  return Plan{.id = "p1",
              .label = "Headphones",
              .plannedCents = Money{12900},
              .checkInAt = utc(2025, 3, 20),
              .expiresAt = utc(2025, 3, 27)};
}

RecurringRule streaming() {
  return RecurringRule::make({.id = "r1",
                              .previousCents = Money{1599},
                              .newCents = Money{999},
                              .periodUnit = RecurringPeriodUnit::monthly,
                              .startsOn = day("2025-01-31"),
                              .maxPeriods = 12})
      .value();
}

// Works for a record whose id is a data member, as in Plan, and for one with an accessor, as in
// Decision, because std::invoke takes either kind of member pointer.
template <class Record>
LedgerEntry<Record> entry(Record record, Instant at, const std::string& by) {
  // Copied into its own string before the record is moved into the entry, so the id is not read
  // from a moved-from record.
  std::string id = std::invoke(&Record::id, record);
  return LedgerEntry<Record>{.id = std::move(id), .updatedAt = at, .updatedBy = by, .record = std::move(record)};
}

SyncedLedger everyKind(Instant at, const std::string& by) {
  return SyncedLedger{.decisions = {entry(lunch(), at, by)},
                      .goals = {entry(bike(1450), at, by)},
                      .allocations = {entry(credit(), at, by)},
                      .plans = {entry(headphones(), at, by)},
                      .recurringRules = {entry(streaming(), at, by)}};
}

TEST(SyncedLedgerJson, WritesAllFiveListsEvenWhenEmpty) {
  // Reading fails when one of the first four lists is absent, so even an empty list has to be
  // written.
  EXPECT_EQ(json::encode(SyncedLedger{}),
            R"({"decisions":[],"goals":[],"allocations":[],"plans":[],"recurringRules":[]})");
}

TEST(SyncedLedgerJson, WritesEachEntryAsItsStampAndItsRecordsOwnForm) {
  // The quarter second and the non-ASCII writer check that fractions survive and that UTF-8 text
  // is written unescaped.
  const SyncedLedger ledger{.plans = {entry(headphones(), Instant{763700000.25}, "Mäc")}};
  auto text = json::encode(ledger);
  ASSERT_TRUE(text.has_value());
  // Whole seconds keep a fraction, as in 764121600.0. The two plan times lie 604800 apart, the
  // seven days from 20 to 27 March in seconds.
  EXPECT_EQ(*text, R"({"decisions":[],"goals":[],"allocations":[],"plans":[{"id":"p1","updatedAt":763700000.25,)"
                   R"("updatedBy":"Mäc","record":{"id":"p1","label":"Headphones","plannedCents":{"cents":12900},)"
                   R"("checkInAt":764121600.0,"expiresAt":764726400.0,"kind":"spend"}}],"recurringRules":[]})");
  EXPECT_EQ(json::decode<SyncedLedger>(*text), ledger);
}

TEST(SyncedLedgerJson, RoundTripsEveryKindOfRecord) {
  const SyncedLedger ledger = everyKind(utc(2025, 3, 12, 13), "phone");
  auto text = json::encode(ledger);
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(json::decode<SyncedLedger>(*text), ledger) << *text;
}

TEST(SyncedLedgerJson, ReadsWithoutRecurringRulesButNotWithoutTheOtherLists) {
  // Hides the entry() helper inside this test. It holds the text of one valid plan entry, spliced
  // into the cases that need one.
  const std::string entry = R"({"id":"p1","updatedAt":1.5,"updatedBy":"mac","record":)"
                            R"({"id":"p1","label":"Lamp","plannedCents":{"cents":900},)"
                            R"("checkInAt":2.0,"expiresAt":3.0,"kind":"thinking"}})";
  struct Case {
    std::string text;
    const char* error;  // nullptr: reads, with one plan and no recurring rules
  };
  // Key order is free, an unknown key such as "x" is ignored, and null counts as missing, which
  // recurringRules alone may be. The path in a message leads to the fault: a missing key is
  // reported at the object that lacks it, as plans[1], a wrong type at the value itself, as
  // plans[0].updatedAt. The first fault in key order is the one reported, so {"id":"r1"} names
  // updatedAt although updatedBy and record are missing too.
  const Case cases[] = {
      {R"({"decisions":[],"goals":[],"allocations":[],"plans":[)" + entry + "]}", nullptr},
      {R"({"decisions":[],"goals":[],"allocations":[],"plans":[)" + entry + R"(],"recurringRules":null})", nullptr},
      {R"({"recurringRules":[],"plans":[)" + entry + R"(],"allocations":[],"goals":[],"decisions":[],"x":1})", nullptr},
      {R"({"decisions":[],"goals":[],"allocations":[],"recurringRules":[]})", R"(Missing key "plans")"},
      {R"({"decisions":[],"goals":[],"plans":[],"recurringRules":[]})", R"(Missing key "allocations")"},
      {R"({"decisions":null,"goals":[],"allocations":[],"plans":[]})", R"(Missing key "decisions")"},
      {R"({"decisions":{},"goals":[],"allocations":[],"plans":[]})",
       "decisions: Expected an array but found an object"},
      {R"({"decisions":[],"goals":[],"allocations":[],"plans":[)" + entry + "," +
           R"({"id":"p2","updatedAt":1.5,"record":{}}]})",
       R"(plans[1]: Missing key "updatedBy")"},
      {R"({"decisions":[],"goals":[],"allocations":[],"plans":[{"id":"p2","updatedAt":"1.5"}]})",
       "plans[0].updatedAt: Expected a number but found a string"},
      {R"({"decisions":[],"goals":[],"allocations":[],"plans":[{"id":"p2","updatedAt":1,"updatedBy":"m"}]})",
       R"(plans[0]: Missing key "record")"},
      {R"({"decisions":[],"goals":[{"id":"g1","updatedAt":1,"updatedBy":"m","record":{"id":"g1"}}],)"
       R"("allocations":[],"plans":[]})",
       R"(goals[0].record: Missing key "name")"},
      {R"({"decisions":[],"goals":[],"allocations":[],"plans":[],"recurringRules":[{"id":"r1"}]})",
       R"(recurringRules[0]: Missing key "updatedAt")"},
      {"[]", "Expected an object but found an array"},
  };
  for (const Case& c : cases) {
    auto ledger = json::decode<SyncedLedger>(c.text);
    if (c.error != nullptr) {
      ASSERT_FALSE(ledger.has_value()) << c.text;
      EXPECT_EQ(ledger.error().message(), c.error) << c.text;
      continue;
    }
    // GoogleTest evaluates the streamed text only when the assertion fails, so error() is not
    // asked of a ledger that was read.
    ASSERT_TRUE(ledger.has_value()) << c.text << ": " << ledger.error().message();
    ASSERT_EQ(ledger->plans.size(), 1u) << c.text;
    EXPECT_EQ(ledger->plans[0].record.label, "Lamp");
    EXPECT_TRUE(ledger->recurringRules.empty()) << c.text;
  }
}

// Two devices edit the same ledger, each stamping its own edits, and one merges in the other's.
TEST(SyncedLedger, StampsMergesAndGivesBackTheRecords) {
  const SyncedLedger stored = everyKind(utc(2025, 3, 12, 13), "phone");
  const SyncedLedger::State before = stored.state();
  EXPECT_EQ(before, (SyncedLedger::State{.decisions = {lunch()},
                                         .goals = {bike(1450)},
                                         .allocations = {credit()},
                                         .plans = {headphones()},
                                         .recurringRules = {streaming()}}));

  // The phone removes things in two ways: lunch gets a deletion mark and stays in its list, while
  // the plan vanishes from its list and leaves nothing for a merge to compare.
  SyncedLedger::State onPhone = before;
  onPhone.decisions = {lunch(utc(2025, 3, 14))};
  onPhone.plans.clear();
  // A record that differs from the stored one gets the new moment and writer; an unchanged one
  // keeps its old stamp.
  const SyncedLedger phone = stored.stamped(onPhone, utc(2025, 3, 14, 9), "phone");
  EXPECT_EQ(stored.state(), before) << "stamping a kept ledger leaves it as it was";

  SyncedLedger::State onMac = before;
  onMac.goals = {bike(2000)};
  const SyncedLedger mac = SyncedLedger(stored).stamped(onMac, utc(2025, 3, 14, 8), "mac");
  EXPECT_EQ(mac.goals, (std::vector{entry(bike(2000), utc(2025, 3, 14, 8), "mac")}));
  EXPECT_EQ(mac.decisions, stored.decisions) << "unchanged records keep their stamps";

  // The later stamp wins entry by entry, not ledger by ledger. The phone stamped last, at 09:00,
  // but its goal still carries 12 March 13:00 and loses to the mac's 14 March 08:00. The phone's
  // deleted lunch, stamped 14 March 09:00, beats the mac's copy from 12 March.
  const SyncedLedger merged = SyncedLedger::merge(mac, phone);
  EXPECT_EQ(merged.decisions, phone.decisions) << "the deletion is newer";
  EXPECT_EQ(merged.goals, mac.goals) << "the new credit is newer";
  EXPECT_EQ(merged.plans, mac.plans) << "no tombstones: the mac still has the plan";
  EXPECT_EQ(merged.state(), (SyncedLedger::State{.decisions = {lunch(utc(2025, 3, 14))},
                                                 .goals = {bike(2000)},
                                                 .allocations = {credit()},
                                                 .plans = {headphones()},
                                                 .recurringRules = {streaming()}}));
}

TEST(SyncedLedger, MergesEachListWithItsOwnKind) {
  // The same identifier in two lists names two different records.
  const SyncedLedger local{
      .goals = {LedgerEntry<Goal>{.id = "x", .updatedAt = Instant{5}, .updatedBy = "mac", .record = bike(0)}}};
  const SyncedLedger remote{
      .plans = {LedgerEntry<Plan>{.id = "x", .updatedAt = Instant{1}, .updatedBy = "mac", .record = headphones()}}};
  // Were entries matched by identifier across lists, the goal stamped 5 would displace the plan
  // stamped 1.
  const SyncedLedger merged = SyncedLedger::merge(local, remote);
  EXPECT_EQ(merged.goals, local.goals);
  EXPECT_EQ(merged.plans, remote.plans);
}

// Random peers' ledgers over a few ids, writers and moments. One writer never writes two different
// records of one id at one moment, so a stamp names one version of a record, as in every real ledger.
std::vector<SyncedLedger> randomPeers(std::mt19937& random) {
  const std::vector<std::string> writers{"linux-a", "linux-b", "linux-c"};
  // One to five peers, so the caller can rely on there being a first one.
  std::vector<SyncedLedger> peers(1 + random() % 5);
  for (SyncedLedger& peer : peers) {
    for (int id = 0; id < 6; ++id) {
      // Leaves out about one identifier in three, so peers hold different sets and a merge must
      // carry over entries that one side lacks.
      if (random() % 3 == 0) continue;
      // With four moments and three writers, equal times from different writers are common, so the
      // moment alone cannot settle which version wins.
      const std::int64_t moment = static_cast<std::int64_t>(random() % 4);
      const std::size_t writer = random() % writers.size();
      // The baseline encodes the stamp: moment 2 and writer 1 give 100 * 2 + 1 + 1 = 202 cents.
      // Equal stamps thus build equal records and different stamps different ones.
      Decision version = Decision::make({.id = "d" + std::to_string(id),
                                         .occurredAt = utc(2025, 3, 12, 12, 30),
                                         .calendar = calendar("Europe/Berlin", Weekday::monday),
                                         .baselineCents = Money{100 * moment + static_cast<std::int64_t>(writer) + 1},
                                         .actualCents = Money{0}})
                             .value();
      peer.decisions.push_back(entry(std::move(version), utc(2025, 3, 13, static_cast<int>(moment)), writers[writer]));
    }
    // Keeps the merge from leaning on entries that arrive sorted by identifier.
    std::ranges::shuffle(peer.decisions, random);
  }
  return peers;
}

TEST(SyncedLedgerProperties, MergingPeersInAnyOrderAnyNumberOfTimesGivesTheSameLedger) {
  std::mt19937 random(20260302);
  for (int trial = 0; trial < 300; ++trial) {
    std::vector<SyncedLedger> peers = randomPeers(random);
    SyncedLedger once;
    for (const SyncedLedger& peer : peers) once = SyncedLedger::merge(std::move(once), peer);
    std::vector<std::size_t> order;
    // Enters each peer one to three times, so none is missing and some repeat. It also leaves
    // order non-empty, which front() below needs.
    for (std::size_t index = 0; index < peers.size(); ++index) order.insert(order.end(), 1 + random() % 3, index);
    std::ranges::shuffle(order, random);
    // The loop merges this starting peer again, so even a lone peer goes through a merge with
    // itself.
    SyncedLedger shuffled = peers[order.front()];
    for (std::size_t index : order) shuffled = SyncedLedger::merge(std::move(shuffled), peers[index]);
    EXPECT_EQ(shuffled, once) << "trial " << trial;
    // Merged into what it already holds, nothing changes.
    EXPECT_EQ(SyncedLedger::merge(once, shuffled), once) << "trial " << trial;
  }
}

}  // namespace
}  // namespace sparefold
