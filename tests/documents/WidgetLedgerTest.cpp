/*
 * Checks what a widget's snapshot holds: the current week's total, the newest decisions, the
 * goals, the plans that wait or come next, and the display preferences. Tests of single rules
 * build a state or preferences in memory and pass them through snapshotOf(), which fixes the
 * calendar to Berlin with weeks from Monday. The folder tests write a fixture to disk and call
 * load() without a calendar, so they must set TZ and LC_TIME first. The last tests hold the
 * built-in samples to their contents and show that they don't change between calls.
 */
#include "sparefold/documents/WidgetLedger.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <vector>

#include "sparefold/documents/StateDocument.h"
#include "sparefold/documents/preferences/PreferenceKeys.h"
#include "tests/documents/StateTestSupport.h"
#include "tests/support/CalendarTestSupport.h"

namespace sparefold {
namespace {

using testing::calendar;
using testing::stateFixture;
using testing::utc;

// Makes a decision that differs from others only in id, time and deletion; a deleted one is marked
// 60 seconds after it occurred. If make() refuses the values, this throws with the id, so the
// result is never used without a value.
Decision diff(const std::string& id, Instant occurredAt, bool deleted = false) {
  auto made = Decision::make({.id = id,
                              .occurredAt = occurredAt,
                              .calendar = calendar("Europe/Berlin", Weekday::monday),
                              .baselineCents = Money{500},
                              .actualCents = Money{0},
                              .deletedAt = deleted ? std::optional<Instant>(occurredAt + 60) : std::nullopt});
  if (!made) throw std::invalid_argument("bad test decision " + id);
  return *made;
}

// An unanswered plan unless answeredAt is given. It expires seven days after its check-in, and its
// label repeats the id.
Plan plan(const std::string& id, Instant checkInAt, std::optional<Instant> answeredAt = std::nullopt) {
  return Plan{.id = id,
              .label = id,
              .plannedCents = Money{900},
              .checkInAt = checkInAt,
              .expiresAt = checkInAt + 7 * secondsPerDay,
              .answeredAt = answeredAt};
}

// Lists ids in the order of the records, so a comparison checks the order as well as the members.
// This template serves records whose id is a plain field.
template <class Record>
std::vector<std::string> ids(const std::vector<Record>& records) {
  std::vector<std::string> result;
  result.reserve(records.size());
  for (const Record& record : records) result.push_back(record.id);
  return result;
}

// Decision has id() as a method, so the template's body wouldn't compile for it. Overload
// resolution prefers this plain function to the template when both match.
std::vector<std::string> ids(const std::vector<Decision>& decisions) {
  std::vector<std::string> result;
  result.reserve(decisions.size());
  for (const Decision& decision : decisions) result.push_back(decision.id());
  return result;
}

// Takes the state by value and moves it on, so a caller in a loop can pass the same state each
// time and keep its own copy unchanged.
documents::WidgetLedger::Snapshot snapshotOf(documents::PersistedState state, Instant now,
                                             const documents::PreferencesSuite& defaults = {}) {
  return documents::WidgetLedger::snapshot(std::move(state), defaults, now, calendar("Europe/Berlin", Weekday::monday));
}

// In the first case d1 to d5 lie 100, 300, 200, 300 and 50 seconds after the base. d2 and d4 tie
// as the newest and keep their document order, d3 follows, and d1 and d5 fall outside the three.
TEST(WidgetLedger, RecentDiffsAreTheThreeNewestKeptOnesInDocumentOrderOnTies) {
  struct Case {
    const char* name;
    std::vector<Decision> decisions;
    std::vector<std::string> expected;
  };
  const Instant base = utc(2026, 12, 15, 8);
  const Case cases[] = {
      {"equal times keep document order, a fourth is dropped",
       {diff("d1", base + 100), diff("d2", base + 300), diff("d3", base + 200), diff("d4", base + 300),
        diff("d5", base + 50)},
       {"d2", "d4", "d3"}},
      {"the newest is deleted", {diff("d1", base + 100), diff("d2", base + 500, true)}, {"d1"}},
      {"three at one instant", {diff("a", base), diff("b", base), diff("c", base), diff("d", base)}, {"a", "b", "c"}},
      {"only deleted ones", {diff("d1", base, true)}, {}},
      {"none", {}, {}},
  };
  for (const Case& c : cases) {
    // The moment of the snapshot is 1000 seconds after the base, later than every decision in the
    // table.
    EXPECT_EQ(ids(snapshotOf({.decisions = c.decisions}, base + 1000).recentDiffs), c.expected) << c.name;
  }
}

TEST(WidgetLedger, WaitingPlansSortStablyAndTheFirstOfEqualScheduledWins) {
  const Instant now = utc(2026, 12, 15, 12);
  // Relative to now, three unanswered plans are due: early at -500 and the two late ones at -100,
  // which tie. The plan at -900 is the oldest but has been answered, so it must not show up. Of
  // the plans to come, two tie at +300, and the one that stands first in the document has to win
  // over its twin and over the one at +900.
  documents::PersistedState state{.plans = {plan("late", now + -100), plan("early", now + -500),
                                            plan("late-too", now + -100), plan("answered", now + -900, now + -800),
                                            plan("next", now + 300), plan("next-too", now + 300),
                                            plan("later", now + 900)}};
  documents::WidgetLedger::Snapshot snapshot = snapshotOf(std::move(state), now);
  EXPECT_EQ(ids(snapshot.waitingPlans), (std::vector<std::string>{"early", "late", "late-too"}));
  // Stops the test if there is no plan, because the next line reads through the optional.
  ASSERT_TRUE(snapshot.nextScheduledPlan);
  EXPECT_EQ(snapshot.nextScheduledPlan->id, "next");
}

// The fixture's recurring "Saturday market" is a template (checking in on 5 December) with one
// materialised occurrence on 19 December.
TEST(WidgetLedger, RecurringTemplatesAreLeftOutAndTheirOccurrencesKept) {
  struct Case {
    const char* name;
    Instant now;
    std::vector<std::string> waiting;
    std::optional<std::string> next;
  };
  const std::string boots = "5A6B7C8D-9E0F-4A1B-8C2D-3E4F5A6B7C01";
  const std::string headphones = "6B7C8D9E-0F1A-4B2C-9D3E-4F5A6B7C8D02";
  const std::string occurrence = "7E1D3C5B-2A4F-4B6E-9D8C-0F1E2D3C4B01@2026-12-19T1000";
  // In the first two rows the template would be the wrong answer in two ways: as the next plan
  // before 5 December, and as a waiting plan once that day has come. In the third row everything
  // is due, so nothing is left to come next.
  const Case cases[] = {
      {"the template is still to come and the earliest", utc(2026, 12, 1), {}, boots},
      {"the template is due", utc(2026, 12, 5, 12), {}, boots},
      {"the occurrence is due", utc(2026, 12, 19, 10), {boots, headphones, occurrence}, std::nullopt},
  };
  const documents::PersistedState state = documents::StateDocument::decode(stateFixture("native-state.json"));
  // Holds the fixture to its five plans. A plan absent from a snapshot below was then left out by
  // the snapshot and not lost in decoding.
  ASSERT_EQ(state.plans.size(), 5u);
  for (const Case& c : cases) {
    documents::WidgetLedger::Snapshot snapshot = snapshotOf(state, c.now);
    EXPECT_EQ(ids(snapshot.waitingPlans), c.waiting) << c.name;
    // Turns the optional plan into an optional id, so one comparison covers both a wrong plan and
    // a plan where none is expected.
    EXPECT_EQ(snapshot.nextScheduledPlan ? std::optional(snapshot.nextScheduledPlan->id) : std::nullopt, c.next)
        << c.name;
  }
}

// Hiding needs both the lock and the locked flag stored as the boolean true. The third preference
// can only switch hiding off, and only as the boolean false: when it is missing or stored as a
// text, amounts stay hidden.
TEST(WidgetLedger, AmountsHideOnlyWhileLockedWithHidingAllowed) {
  struct Case {
    const char* name;
    // An empty optional stands for a key that was never stored, which the table keeps apart from a
    // stored false.
    std::optional<documents::PreferencesSuite::Value> lockEnabled, isLocked, hideWidgetAmounts;
    bool expected;
  };
  const Case cases[] = {
      {"locked, hiding never stored", true, true, std::nullopt, true},
      {"locked, hiding on", true, true, true, true},
      {"locked, hiding off", true, true, false, false},
      {"lock on but unlocked", true, false, std::nullopt, false},
      {"locked flag without the lock", std::nullopt, true, std::nullopt, false},
      {"flags stored as texts", std::string("true"), std::string("true"), std::nullopt, false},
      {"hiding stored as a text reads as on", true, true, std::string("false"), true},
      {"nothing stored", std::nullopt, std::nullopt, std::nullopt, false},
  };
  for (const Case& c : cases) {
    documents::PreferencesSuite defaults;
    // Sets only the keys that have a value in the case, since storing a default here would hide
    // how a missing key is read.
    if (c.lockEnabled) defaults.set(documents::PreferenceKeys::lockEnabled, *c.lockEnabled);
    if (c.isLocked) defaults.set(documents::PreferenceKeys::isLocked, *c.isLocked);
    if (c.hideWidgetAmounts) defaults.set(documents::PreferenceKeys::hideWidgetAmounts, *c.hideWidgetAmounts);
    EXPECT_EQ(snapshotOf({}, utc(2026, 12, 15), defaults).isHidden, c.expected) << c.name;
  }
}

// The names are matched exactly, so "Larger" with a capital falls back to the standard size, as do
// an unknown name, an empty text, a value that isn't a text and a missing key.
TEST(WidgetLedger, TextSizeAndCountdownComeFromThePreferences) {
  struct Case {
    std::optional<documents::PreferencesSuite::Value> stored;
    documents::TextSizePreference expected;
  };
  const Case cases[] = {
      {std::string("smaller"), documents::TextSizePreference::smaller},
      {std::string("larger"), documents::TextSizePreference::larger},
      {std::string("largest"), documents::TextSizePreference::largest},
      {std::string("Larger"), documents::TextSizePreference::standard},
      {std::string("huge"), documents::TextSizePreference::standard},
      {std::string(""), documents::TextSizePreference::standard},
      {true, documents::TextSizePreference::standard},
      {std::nullopt, documents::TextSizePreference::standard},
  };
  for (const Case& c : cases) {
    documents::PreferencesSuite defaults;
    if (c.stored) defaults.set(documents::PreferenceKeys::textSizePreference, *c.stored);
    EXPECT_EQ(snapshotOf({}, utc(2026, 12, 15), defaults).textSize, c.expected);
  }
  // The countdown is shown unless switched off: a stored false hides it, and empty preferences
  // leave it on.
  documents::PreferencesSuite countdownOff;
  countdownOff.set(documents::PreferenceKeys::showCountdownPreference, false);
  EXPECT_FALSE(snapshotOf({}, utc(2026, 12, 15), countdownOff).showCountdown);
  EXPECT_TRUE(snapshotOf({}, utc(2026, 12, 15)).showCountdown);
}

// load() reads a real folder in the session's calendar, which the tests set through TZ and LC_TIME
// (the locales are compiled by the build, LOCPATH).
class WidgetLedgerFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ =
        std::filesystem::temp_directory_path() / ("widget-ledger-" + std::to_string(::getpid()) + "-" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    // load() takes its calendar from the environment of the process. LC_ALL would override
    // LC_TIME, and LANG would stand in where LC_TIME is missing, so both are removed and the
    // test's own LC_TIME decides. TearDown() doesn't restore any of this, so later tests in the
    // process must not count on the original values.
    setenv("TZ", "Europe/Berlin", 1);
    unsetenv("LC_ALL");
    unsetenv("LANG");
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  void writeDocument(const std::string& fixture) {
    // Opening for output empties an existing file, so a second call in one test replaces the first
    // fixture. The temporary stream closes with the statement, which puts the text on disk before
    // load() reads it.
    std::ofstream(folder_ / documents::StateDocument::fileName, std::ios::binary) << stateFixture(fixture);
  }

  std::filesystem::path folder_;
};

TEST_F(WidgetLedgerFolder, MondayLocaleGivesAMondayWeekWhateverTheDocumentSays) {
  writeDocument("native-state.json");
  const Instant tuesday = utc(2026, 12, 15, 12);
  struct Case {
    const char* lcTime;
    std::int64_t firstWeekday;
  };
  // Weekdays count from 1 for Sunday, so the German locale gives 2 and the other two give 1. 15
  // December 2026 is a Tuesday. Its week runs from the 14th to the 20th or from the 13th to the
  // 19th, and both are week 51 and hold the same two decisions.
  for (const Case& c : {Case{"de_DE.UTF-8", 2}, Case{"en_US.UTF-8", 1}, Case{"C", 1}}) {
    // Must come before load(), which is the call that looks at the locale.
    setenv("LC_TIME", c.lcTime, 1);
    documents::WidgetLedger::Snapshot snapshot = documents::WidgetLedger::load(folder_, {}, tuesday);
    EXPECT_EQ(snapshot.currentWeek.key, (WeekKey{.isoYear = 2026, .isoWeek = 51, .firstWeekday = c.firstWeekday}))
        << c.lcTime;
    // Monday's coffee and Tuesday's groceries, whichever day the week starts on.
    EXPECT_EQ(snapshot.currentWeek.diffCents, Money{1450}) << c.lcTime;
    EXPECT_EQ(snapshot.currentWeek.decisionCount, 2) << c.lcTime;
  }
}

// Loads the same records in both forms at one instant. The native form is checked against fixed
// values, then the host form against the native snapshot.
TEST_F(WidgetLedgerFolder, DigestsTheFixtureInEitherForm) {
  setenv("LC_TIME", "de_DE.UTF-8", 1);
  const Instant now = utc(2026, 12, 15, 12);
  writeDocument("native-state.json");
  documents::WidgetLedger::Snapshot native = documents::WidgetLedger::load(folder_, {}, now);
  EXPECT_EQ(native.goals.size(), 2u) << "the achieved goal is left out";
  EXPECT_EQ(native.goals[0].name(), "Kyoto in spring");
  EXPECT_EQ(native.goals[1].name(), "Emergency fund");
  EXPECT_EQ(ids(native.recentDiffs),
            (std::vector<std::string>{"F9A0B1C2-D3E4-4F5A-8B6C-8D9E0F1A2B19", "E8F9A0B1-C2D3-4E4F-9A5B-7C8D9E0F1A18",
                                      "D7E8F9A0-B1C2-4D3E-8F4A-6B7C8D9E0F17"}));
  EXPECT_TRUE(native.waitingPlans.empty());
  ASSERT_TRUE(native.nextScheduledPlan);
  EXPECT_EQ(native.nextScheduledPlan->label, "Winter boots");

  // The host form keeps instants in milliseconds, so its records differ in the last digits only.
  writeDocument("host-state.json");
  documents::WidgetLedger::Snapshot host = documents::WidgetLedger::load(folder_, {}, now);
  EXPECT_EQ(host.currentWeek, native.currentWeek);
  EXPECT_EQ(host.goals, native.goals);
  // Decisions and plans are compared by id because whole records would differ in their instants.
  // The week's total and the goals are compared in full.
  EXPECT_EQ(ids(host.recentDiffs), ids(native.recentDiffs));
  EXPECT_EQ(ids(host.waitingPlans), ids(native.waitingPlans));
  EXPECT_EQ(host.nextScheduledPlan->id, native.nextScheduledPlan->id);
}

// A folder that doesn't exist gives an empty ledger and no error. The week's key still follows
// from now and the locale, and the preferences still apply because the caller passes them in.
TEST_F(WidgetLedgerFolder, AMissingDocumentStillReadsThePreferences) {
  setenv("LC_TIME", "de_DE.UTF-8", 1);
  documents::PreferencesSuite defaults;
  defaults.set(documents::PreferenceKeys::textSizePreference, std::string("larger"));
  documents::WidgetLedger::Snapshot snapshot =
      documents::WidgetLedger::load(folder_ / "missing", defaults, utc(2026, 12, 15, 12));
  EXPECT_EQ(snapshot.currentWeek, (PeriodTotal<WeekKey>{.key = {.isoYear = 2026, .isoWeek = 51, .firstWeekday = 2},
                                                        .diffCents = Money{0},
                                                        .decisionCount = 0,
                                                        .byCategory = {}}));
  EXPECT_EQ(snapshot.textSize, documents::TextSizePreference::larger);
  EXPECT_TRUE(snapshot.goals.empty());
  EXPECT_TRUE(snapshot.recentDiffs.empty());
  EXPECT_FALSE(snapshot.nextScheduledPlan);
}

TEST(WidgetLedgerSamples, HoldTheGallerysFixedContents) {
  documents::WidgetLedger::Snapshot preview = documents::WidgetLedger::Snapshot::preview();
  // Members not named here take their defaults, so this also holds that the plain preview has no
  // goals, decisions or plans.
  EXPECT_EQ(
      preview,
      (documents::WidgetLedger::Snapshot{.currentWeek = {.key = {.isoYear = 2026, .isoWeek = 33, .firstWeekday = 1},
                                                         .diffCents = Money{4200},
                                                         .decisionCount = 3,
                                                         .byCategory = {}}}));

  // Each sample builds on the one before. The test checks what was added, removes it and expects
  // the previous sample to remain: first the goal, then the three tiles.
  documents::WidgetLedger::Snapshot withGoal = documents::WidgetLedger::Snapshot::previewWithGoal();
  ASSERT_EQ(withGoal.goals.size(), 1u);
  EXPECT_EQ(
      withGoal.goals[0],
      Goal::restoring(
          {.id = "preview", .name = "Kyoto in spring", .targetCents = Money{120000}, .allocatedCents = Money{44149}}));
  withGoal.goals.clear();
  EXPECT_EQ(withGoal, preview);

  documents::WidgetLedger::Snapshot withTiles = documents::WidgetLedger::Snapshot::previewWithTiles();
  EXPECT_EQ(ids(withTiles.recentDiffs), (std::vector<std::string>{"preview-0", "preview-1", "preview-2"}));
  std::vector<std::optional<std::string>> categories;
  for (const Decision& tile : withTiles.recentDiffs) {
    categories.push_back(tile.categoryKey());
    EXPECT_EQ(tile.diffCents(), Money{1500});
    // The tiles use weeks from Sunday, like the key of the sample's current week.
    EXPECT_EQ(tile.weekKey().firstWeekday, 1);
  }
  EXPECT_EQ(categories, (std::vector<std::optional<std::string>>{"shopping", "entertainment", "coffee"}));
  withTiles.recentDiffs.clear();
  EXPECT_EQ(withTiles, documents::WidgetLedger::Snapshot::previewWithGoal());
}

// The tiles' time is "now" when the sample is built: equal copies from many threads and at different
// moments show it was built once.
TEST(WidgetLedgerSamples, AreBuiltOnceWhateverTheThreads) {
  // The async policy starts every call on a thread of its own, so calls can overlap while the
  // sample is first being built, if no earlier test in the process has built it already.
  std::vector<std::future<documents::WidgetLedger::Snapshot>> copies;
  copies.reserve(8);
  for (int thread = 0; thread < 8; ++thread) {
    copies.push_back(
        std::async(std::launch::async, [] { return documents::WidgetLedger::Snapshot::previewWithTiles(); }));
  }
  // get() may be called only once on a future. The first copy is therefore kept and the loop
  // starts at the second.
  documents::WidgetLedger::Snapshot first = copies.front().get();
  for (std::size_t index = 1; index < copies.size(); ++index) EXPECT_EQ(copies[index].get(), first);
  ::usleep(2000);
  // The pause of 2000 microseconds lets the clock move on. A sample built anew would carry a later
  // time in its tiles and no longer equal the first copy.
  EXPECT_EQ(documents::WidgetLedger::Snapshot::previewWithTiles(), first);
}

}  // namespace
}  // namespace sparefold
