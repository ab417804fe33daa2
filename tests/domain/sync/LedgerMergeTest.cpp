/*
 * Checks the two operations that keep ledgers on several devices in step. `merge` joins two lists
 * of stamped entries into one sorted by identifier, with a single entry for each: the one with the
 * later time, then the later writer, and on a full tie the one met first, local before remote.
 * `restamp` turns a device's current records back into entries, keeping a stored stamp where the
 * record is unchanged and giving the new time and writer otherwise. Tables spell out these rules
 * case by case, and seeded random rounds then compare both operations with simpler reference code.
 */
#include "sparefold/sync/LedgerMerge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "sparefold/json/Writer.h"
#include "sparefold/ledger/Decision.h"
#include "tests/support/CalendarTestSupport.h"
#include "tests/support/Draws.h"

namespace sparefold {

// Entries of plain texts read better in failures than raw bytes; a decision shows in its JSON form.
inline void PrintTo(const LedgerEntry<std::string>& entry, std::ostream* out) {
  *out << entry.id << " @" << entry.updatedAt.secondsSinceReferenceDate << " by " << entry.updatedBy << ": "
       << entry.record;
}
inline void PrintTo(const LedgerEntry<Decision>& entry, std::ostream* out) {
  *out << entry.id << " @" << entry.updatedAt.secondsSinceReferenceDate << " by " << entry.updatedBy << ": "
       << json::encode(entry.record).value_or("(unwritable decision)");
}

namespace {

using testing::utc;
using Entry = LedgerEntry<std::string>;
using Entries = std::vector<Entry>;

// The merge never looks inside a record, so a text stands for one here.
Entry entry(std::string id, double at, std::string by, std::string record) {
  return Entry{.id = std::move(id), .updatedAt = Instant{at}, .updatedBy = std::move(by), .record = std::move(record)};
}

// Lets a test compare the order and the set of identifiers without caring which record won.
std::vector<std::string> idsOf(const Entries& entries) {
  std::vector<std::string> ids;
  for (const Entry& each : entries) ids.push_back(each.id);
  return ids;
}

TEST(LedgerMerge, KeepsTheNewerEntryOfAnIdentifier) {
  struct Case {
    const char* label;
    Entry local;
    Entry remote;
    bool remoteWins;
  };
  const Case cases[] = {
      {"remote a second later", entry("x", 100, "mac", "local"), entry("x", 101, "mac", "remote"), true},
      {"local a second later", entry("x", 101, "mac", "local"), entry("x", 100, "phone", "remote"), false},
      {"a later time beats a later writer", entry("x", 100.5, "a", "local"), entry("x", 100, "z", "remote"), false},
      {"same time, remote writer sorts later", entry("x", 100, "mac-a", "local"), entry("x", 100, "mac-b", "remote"),
       true},
      {"same time, local writer sorts later", entry("x", 100, "mac-b", "local"), entry("x", 100, "mac-a", "remote"),
       false},
      {"writers differing only after an accented letter", entry("x", 100, "Café-2", "local"),
       entry("x", 100, "Café-1", "remote"), false},
      {"writers differing only after an emoji", entry("x", 100, "📱1", "local"), entry("x", 100, "📱2", "remote"),
       true},
      // U+00E9 is above "z" (U+007A), though its first UTF-8 byte is negative as a signed char.
      {"an accented letter sorts after plain letters", entry("x", 100, "z", "local"), entry("x", 100, "é", "remote"),
       true},
      // U+1F600 is above U+FFFD, though its UTF-16 form starts with the lower unit D83D.
      {"scalar values, not UTF-16 units", entry("x", 100, "😀", "local"), entry("x", 100, "\uFFFD", "remote"), false},
      {"a longer writer after its prefix", entry("x", 100, "mac", "local"), entry("x", 100, "mac2", "remote"), true},
      {"any writer after none", entry("x", 100, "", "local"), entry("x", 100, "a", "remote"), true},
      {"full tie: local first", entry("x", 100, "mac", "local"), entry("x", 100, "mac", "remote"), false},
  };
  for (const Case& c : cases) {
    const Entry& winner = c.remoteWins ? c.remote : c.local;
    // The record type is spelled out because it cannot be deduced from a braced list.
    EXPECT_EQ(LedgerMerge::merge<std::string>({c.local}, {c.remote}), Entries{winner}) << c.label;
    // The comparison is strict, so on a full tie neither entry is newer than the other.
    EXPECT_EQ(c.remote.isNewerThan(c.local), c.remoteWins) << c.label;
    bool fullTie = c.local.updatedAt == c.remote.updatedAt && c.local.updatedBy == c.remote.updatedBy;
    // On a full tie the left argument wins, so swapping the sides would rightly return the other
    // record. That row has no single winner to check in both orders.
    if (!fullTie) {
      EXPECT_EQ(LedgerMerge::merge<std::string>({c.remote}, {c.local}), Entries{winner})
          << c.label << ", sides swapped";
    }
  }
}

TEST(LedgerMerge, SortsTheResultByIdentifierInCodePointOrder) {
  const Entries local{entry("b", 1, "m", "b"), entry("é", 1, "m", "é"), entry("Z", 1, "m", "Z"),
                      entry("b2", 1, "m", "b2")};
  const Entries remote{entry("😀", 1, "m", "😀"), entry("a", 1, "m", "a"), entry("\uFFFD", 1, "m", "\uFFFD"),
                       entry("b", 2, "m", "newer b")};
  const Entries merged = LedgerMerge::merge(local, remote);
  // By code point "Z" (U+005A) comes before "a" (U+0061), and a prefix before the longer text.
  // Comparing the UTF-8 bytes as unsigned values gives this same order; signed bytes would put the
  // accented and later characters first.
  EXPECT_EQ(idsOf(merged), (std::vector<std::string>{"Z", "a", "b", "b2", "é", "\uFFFD", "😀"}));
  EXPECT_EQ(merged[2].record, "newer b");
}

TEST(LedgerMerge, AnEntryOnOneSideOnlySurvives) {
  const Entries someEntries{entry("c", 1, "m", "c"), entry("a", 5, "n", "a"), entry("b", 3, "m", "b")};
  // Sorted by identifier as a, b, c, although their times are 5, 3 and 1: time decides only
  // between entries of the same identifier.
  const Entries sorted{someEntries[1], someEntries[2], someEntries[0]};
  EXPECT_EQ(LedgerMerge::merge<std::string>({}, someEntries), sorted);
  EXPECT_EQ(LedgerMerge::merge<std::string>(someEntries, {}), sorted);
  EXPECT_EQ(LedgerMerge::merge<std::string>({}, {}), Entries{});
  const Entries merged = LedgerMerge::merge<std::string>({entry("a", 1, "m", "old a")}, someEntries);
  EXPECT_EQ(merged, sorted) << "b and c exist on the remote side only";
}

TEST(LedgerMerge, DuplicatesWithinOneSideFollowTheSameRule) {
  struct Case {
    const char* label;
    Entries local;
    Entries remote;
    std::string winner;
  };
  // Each side may hold an identifier more than once, and the result still has a single entry for
  // it. In the last row two entries share the time 3 and writer "b" beats "a"; writer "z" does not
  // help the entry at time 2, as time is compared first.
  const Case cases[] = {
      {"the later of two local entries", {entry("x", 1, "m", "first"), entry("x", 2, "m", "second")}, {}, "second"},
      {"the earlier of two tied local entries",
       {entry("x", 1, "m", "first"), entry("x", 1, "m", "second")},
       {},
       "first"},
      {"the earlier of two tied remote entries",
       {},
       {entry("x", 1, "m", "first"), entry("x", 1, "m", "second")},
       "first"},
      {"a tied remote duplicate after a local one",
       {entry("x", 1, "m", "local")},
       {entry("x", 1, "m", "remote 1"), entry("x", 1, "m", "remote 2")},
       "local"},
      {"the newest of three, wherever it stands",
       {entry("x", 1, "m", "local 1"), entry("x", 3, "a", "local 2")},
       {entry("x", 3, "b", "remote 1"), entry("x", 2, "z", "remote 2")},
       "remote 1"},
  };
  for (const Case& c : cases) {
    const Entries merged = LedgerMerge::merge(c.local, c.remote);
    // Stops the test before the first element is read from a list that might be empty.
    ASSERT_EQ(merged.size(), 1u) << c.label;
    EXPECT_EQ(merged[0].record, c.winner) << c.label;
  }
}

// Random lists over few identifiers, times and writers, so that most identifiers appear several times
// and ties of time, of writer and of both are common.
Entries randomEntries(testing::Draws& draws) {
  static constexpr std::array<std::string_view, 5> ids{"a", "b", "é", "😀", "B"};
  static constexpr std::array<std::string_view, 3> writers{"mac", "mäc", "mac2"};
  Entries entries;
  const auto count = draws.below(9);
  for (std::uint64_t index = 0; index < count; ++index) {
    // The record is a random number, so two entries with the same stamp can normally be told apart
    // and a wrong pick between them shows.
    entries.push_back(entry(std::string(draws.pick(ids)), static_cast<double>(draws.below(3)),
                            std::string(draws.pick(writers)), std::to_string(draws.raw())));
  }
  return entries;
}

// Keeps the first entry of each identifier, not the newest. It serves to build a list that a merge
// with itself should only sort; with duplicates left in, the merge would also have to choose among
// them.
Entries withUniqueIds(Entries entries) {
  Entries unique;
  for (Entry& each : entries) {
    if (std::ranges::find(unique, each.id, &Entry::id) == unique.end()) unique.push_back(std::move(each));
  }
  return unique;
}

// The entry every order of merging must agree on: the one newer than all others of its identifier, or
// nothing when two tie at the top.
std::optional<Entry> uniqueNewest(const Entries& all, const std::string& id) {
  std::optional<Entry> newest;
  bool tied = false;
  for (const Entry& each : all) {
    if (each.id != id) continue;
    // A strictly newer entry takes over and clears an earlier tie. With one writer and times 1, 1
    // and 2 the second entry sets `tied` and the third resets it, so the third is returned.
    if (!newest || each.isNewerThan(*newest)) {
      newest = each;
      tied = false;
    } else if (!newest->isNewerThan(each)) {
      tied = true;
    }
  }
  // Also empty when the identifier does not occur, since `newest` was then never set.
  return tied ? std::nullopt : newest;
}

TEST(LedgerMerge, IsIdempotentAndPicksTheSameWinnerInEitherOrder) {
  // The fixed seed makes the rounds repeatable, so the round number in a failure message is enough
  // to find the failing lists again.
  testing::Draws draws(19);
  for (int round = 0; round < 2000; ++round) {
    const Entries a = randomEntries(draws);
    const Entries b = randomEntries(draws);

    Entries sortedA = withUniqueIds(a);
    std::ranges::sort(sortedA, {}, &Entry::id);
    ASSERT_EQ(LedgerMerge::merge(withUniqueIds(a), withUniqueIds(a)), sortedA) << "round " << round;

    const Entries ab = LedgerMerge::merge(a, b);
    const Entries ba = LedgerMerge::merge(b, a);
    // A merged list is already sorted and free of duplicates, so merging it with itself must
    // change nothing.
    ASSERT_EQ(LedgerMerge::merge(ab, ab), ab) << "round " << round;
    // This has to hold before the loop below, which uses one index for both lists and takes it to
    // mean the same identifier in each.
    ASSERT_EQ(idsOf(ab), idsOf(ba)) << "round " << round;
    Entries all = a;
    all.insert(all.end(), b.begin(), b.end());
    for (std::size_t index = 0; index < ab.size(); ++index) {
      // Identifiers with a tie at the top are skipped, because there the winner depends on which
      // list came first and the two merges may rightly differ.
      if (std::optional<Entry> newest = uniqueNewest(all, ab[index].id)) {
        ASSERT_EQ(ab[index], *newest) << "round " << round << ", id " << ab[index].id;
        ASSERT_EQ(ba[index], *newest) << "round " << round << ", id " << ab[index].id;
      }
    }
  }
}

Decision decision(std::string id, std::string label, std::optional<Instant> deletedAt = std::nullopt) {
  return Decision::restoring({.id = std::move(id),
                              .occurredAt = utc(2025, 3, 12, 18, 30),
                              .dayKey = testing::day("2025-03-12"),
                              .weekKey = {.isoYear = 2025, .isoWeek = 11, .firstWeekday = 2},
                              .monthKey = MonthKey::parse("2025-03").value(),
                              .kind = DecisionKind::skipped,
                              .label = std::move(label),
                              .baselineCents = Money{900},
                              .actualCents = Money{0},
                              .diffCents = Money{900},
                              .deletedAt = deletedAt});
}

using Stamped = std::vector<LedgerEntry<Decision>>;

LedgerEntry<Decision> stamp(Decision record, double at, std::string by) {
  // Copied out before the record is moved into the entry. The entry's identifier is thereby the
  // record's own, which is what `restamp` matches on.
  std::string id = record.id();
  return LedgerEntry<Decision>{
      .id = std::move(id), .updatedAt = Instant{at}, .updatedBy = std::move(by), .record = std::move(record)};
}

TEST(LedgerMergeRestamp, KeepsTheStampOfUnchangedRecordsOnly) {
  const Decision lunch = decision("d1", "Lunch out");
  const Decision taxi = decision("d2", "Taxi home");
  const Decision deletedLunch = decision("d1", "Lunch out", utc(2025, 3, 13));
  // Later than the stored stamps of 10 to 30, so a fresh stamp cannot be mistaken for a kept one.
  constexpr double now = 800;
  struct Case {
    const char* label;
    Stamped existing;
    std::vector<Decision> records;
    Stamped expected;
  };
  // A record keeps its stamp only if it equals the last stored entry of its identifier in full,
  // deletion mark included. With `lunch` at 10 and `deletedLunch` at 20 stored, a current `lunch`
  // gets the new stamp even though it equals the earlier entry. A record that is missing simply
  // yields no entry, and a merge would bring it back from a side that still has it; a deletion
  // that should travel has to be a record with `deletedAt` set.
  const Case cases[] = {
      {"unchanged records keep their stamps",
       {stamp(lunch, 10, "phone"), stamp(taxi, 20, "mac")},
       {lunch, taxi},
       {stamp(lunch, 10, "phone"), stamp(taxi, 20, "mac")}},
      {"a deletion is a change", {stamp(lunch, 10, "phone")}, {deletedLunch}, {stamp(deletedLunch, now, "laptop")}},
      {"and so is undoing it", {stamp(deletedLunch, 10, "phone")}, {lunch}, {stamp(lunch, now, "laptop")}},
      {"a new label is a change",
       {stamp(lunch, 10, "phone")},
       {decision("d1", "Brunch")},
       {stamp(decision("d1", "Brunch"), now, "laptop")}},
      {"a new record gets a new stamp",
       {stamp(lunch, 10, "phone")},
       {lunch, taxi},
       {stamp(lunch, 10, "phone"), stamp(taxi, now, "laptop")}},
      {"a record that is gone loses its entry",
       {stamp(lunch, 10, "phone"), stamp(taxi, 20, "mac")},
       {taxi},
       {stamp(taxi, 20, "mac")}},
      {"a change in the middle and a record gone at the end",
       {stamp(lunch, 10, "phone"), stamp(taxi, 20, "mac"), stamp(decision("d3", "Brunch"), 30, "mac")},
       {lunch, decision("d2", "Taxi to the airport")},
       {stamp(lunch, 10, "phone"), stamp(decision("d2", "Taxi to the airport"), now, "laptop")}},
      {"the records' order, not the entries'",
       {stamp(lunch, 10, "phone"), stamp(taxi, 20, "mac")},
       {taxi, lunch},
       {stamp(taxi, 20, "mac"), stamp(lunch, 10, "phone")}},
      {"nothing stored yet", {}, {lunch}, {stamp(lunch, now, "laptop")}},
      {"no records left", {stamp(lunch, 10, "phone")}, {}, {}},
      {"of duplicate entries the last counts",
       {stamp(lunch, 10, "phone"), stamp(deletedLunch, 20, "mac")},
       {deletedLunch},
       {stamp(deletedLunch, 20, "mac")}},
      {"an earlier duplicate is not kept",
       {stamp(lunch, 10, "phone"), stamp(deletedLunch, 20, "mac")},
       {lunch},
       {stamp(lunch, now, "laptop")}},
      {"records repeated keep the same entry",
       {stamp(lunch, 10, "phone")},
       {lunch, lunch, taxi, lunch},
       {stamp(lunch, 10, "phone"), stamp(lunch, 10, "phone"), stamp(taxi, now, "laptop"), stamp(lunch, 10, "phone")}},
  };
  for (const Case& c : cases) {
    // The identifier is reached through a member pointer, here to a member function and for `Note`
    // below to a data member, so `restamp` has to cope with both.
    const Stamped restamped = LedgerMerge::restamp<Decision>(
        {.existing = c.existing, .records = c.records, .id = &Decision::id, .at = Instant{now}, .by = "laptop"});
    EXPECT_EQ(restamped, c.expected) << c.label;
  }
}

// A record reduced to what restamping looks at: an identifier and value equality.
struct Note {
  std::string id;
  int text = 0;
  // Equality covers the text as well as the identifier, so an edited text makes the record count
  // as changed.
  friend bool operator==(const Note&, const Note&) = default;
};

// The restamp as plainly stated: a table where a later duplicate overwrites, then one lookup per record.
std::vector<LedgerEntry<Note>> plainRestamp(const std::vector<LedgerEntry<Note>>& existing,
                                            const std::vector<Note>& records, Instant at) {
  std::map<std::string, LedgerEntry<Note>> table;
  // A plain `insert` would keep the first duplicate instead, and the reference would then disagree
  // with the rule that the last entry counts.
  for (const LedgerEntry<Note>& entry : existing) table.insert_or_assign(entry.id, entry);
  std::vector<LedgerEntry<Note>> stamped;
  for (const Note& record : records) {
    auto found = table.find(record.id);
    if (found != table.end() && found->second.record == record) {
      stamped.push_back(found->second);
    } else {
      // The writer has to match the `by` that the test passes to `restamp`, as it is not a
      // parameter here.
      stamped.push_back({.id = record.id, .updatedAt = at, .updatedBy = "laptop", .record = record});
    }
  }
  return stamped;
}

// Records as a device holds them after a few edits of its stamped list: mostly in their entries'
// places, some changed, removed, added, repeated or moved; the entries themselves may repeat an id.
std::vector<Note> editedRecords(const std::vector<LedgerEntry<Note>>& existing, testing::Draws& draws) {
  std::vector<Note> records;
  for (const LedgerEntry<Note>& entry : existing) {
    if (draws.percent(10)) continue;
    records.push_back(entry.record);
    if (draws.percent(15)) records.back().text += 1;
    // Adds the stored record, not the edited copy, so a changed and an unchanged record of one
    // identifier can follow each other; the first then needs a new stamp and the second the old
    // one.
    if (draws.percent(5)) records.push_back(entry.record);
  }
  // Drawn from the same range of identifiers as the stored entries, so the added note may be new,
  // may clash with an entry, or may even equal it.
  if (draws.percent(30)) records.push_back(Note{.id = "n" + std::to_string(draws.below(40)), .text = 0});
  // Swapping the ends takes two records out of the places of their entries, so matching by
  // position alone would fail. The size check keeps `front` and `back` away from an empty list.
  if (records.size() > 1 && draws.percent(20)) std::swap(records.front(), records.back());
  return records;
}

TEST(LedgerMergeRestamp, AgreesWithThePlainTableWalk) {
  testing::Draws draws(1906);
  for (int round = 0; round < 3000; ++round) {
    std::vector<LedgerEntry<Note>> existing;
    const auto count = draws.below(10);
    for (std::uint64_t index = 0; index < count; ++index) {
      Note note{.id = "n" + std::to_string(draws.below(40)), .text = static_cast<int>(draws.below(3))};
      // The index serves as the time, so each entry has its own stamp and the result shows which
      // of several duplicates was used.
      existing.push_back(
          {.id = note.id, .updatedAt = Instant{static_cast<double>(index)}, .updatedBy = "mac", .record = note});
    }
    const std::vector<Note> records = editedRecords(existing, draws);
    // The new time of 99 lies well above those indexes, and the writer differs too, so kept and
    // fresh stamps stay distinct.
    const auto restamped = LedgerMerge::restamp<Note>(
        {.existing = existing, .records = records, .id = &Note::id, .at = Instant{99}, .by = "laptop"});
    ASSERT_EQ(restamped, plainRestamp(existing, records, Instant{99})) << "round " << round;
  }
}

}  // namespace
}  // namespace sparefold
