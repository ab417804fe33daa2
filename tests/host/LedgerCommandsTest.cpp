/*
 * Drives the sparefold program through its command line and checks its exit status, its two output
 * streams and the documents it leaves behind. The fixture starts each case from a ledger made by
 * `init`; the case then changes it with further commands or by writing a document directly.
 * Results are read back from state.json, voice.json and the preferences, and compared with the
 * printed text where both matter. `--now` fixes the clock wherever a result depends on the date.
 * Status 0 means success, 1 a refused request and 2 a command line that could not be understood.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <ranges>

#include "HostProcess.h"
#include "sparefold/calendar/PeriodKeys.h"
#include "sparefold/documents/WidgetLedger.h"
#include "sparefold/documents/preferences/PreferenceKeys.h"
#include "sparefold/json/Writer.h"

namespace sparefold::testing {
namespace {

// A Wednesday morning in Berlin.
const std::string now = "2026-03-11T10:00:00Z";

// GoogleTest builds a new fixture, and with it a new HostProcess, for each test, so a test has to
// log everything it relies on itself.
class LedgerCommandsTest : public ::testing::Test {
 protected:
  // `init` has to come first, because the other commands refuse a data folder that does not exist.
  // The time given here also becomes the ledger's trackingStartedAt.
  void SetUp() override { host.succeed({"--now", now, "init"}); }

  // Puts the fixed clock and `log` in front of the words and gives back the new Diff's id, which
  // later commands such as `delete` take as an argument.
  std::string log(std::vector<std::string> words) {
    words.insert(words.begin(), {"--now", now, "log"});
    return host.idOf(words);
  }

  // Returns a reference into `state`, so the state has to outlive its use: keep it in a variable
  // or finish within one expression. An unknown id throws, which fails the test instead of
  // comparing against a wrong Diff.
  const Decision& decision(const documents::PersistedState& state, const std::string& id) {
    for (const Decision& each : state.decisions) {
      if (each.id() == id) return each;
    }
    throw std::runtime_error("no decision " + id);
  }

  HostProcess host;
};

TEST_F(LedgerCommandsTest, InitWritesAnEmptyNativeLedgerTheVoiceDocumentAndThePreferenceDefaults) {
  EXPECT_TRUE(std::filesystem::is_directory(host.dataDir() / "GoalPhotos"));
  documents::PersistedState state = host.state();
  EXPECT_TRUE(state.decisions.empty());
  ASSERT_TRUE(state.trackingStartedAt.has_value());
  // 1773223200 is 2026-03-11T10:00:00Z in Unix seconds, the `--now` of SetUp, so tracking starts
  // at the given time and not at the machine's clock.
  EXPECT_EQ(state.trackingStartedAt->toTime(), absl::FromUnixSeconds(1773223200));
  // The comparison is on the exact text, so key order and spacing count too. With no locale set by
  // the test the week starts on weekday 1; the German case further down gets 2.
  EXPECT_EQ(
      host.file("voice.json"),
      R"({"week":"No Diffs logged yet this week.","goals":[],"weekKey":{"isoYear":2026,"isoWeek":11,"firstWeekday":1}})");
  documents::PreferencesSuite preferences = host.preferences();
  EXPECT_EQ(preferences.string(documents::PreferenceKeys::textSizePreference), "standard");
  EXPECT_EQ(preferences.boolean(documents::PreferenceKeys::showCountdownPreference), true);
  EXPECT_EQ(preferences.boolean(documents::PreferenceKeys::lockEnabled), false);
  EXPECT_EQ(preferences.boolean(documents::PreferenceKeys::isLocked), false);
  EXPECT_EQ(preferences.boolean(documents::PreferenceKeys::hideWidgetAmounts), true);
}

TEST_F(LedgerCommandsTest, InitKeepsALedgerAndThePreferencesTheUserChanged) {
  log({"5"});
  // Replaces the whole file with one changed preference and one key that is not sparefold's. The
  // temporary stream is closed at the end of this statement, so the text is on disk before `init`
  // reads it.
  std::ofstream(host.preferencesFile(), std::ios::trunc)
      << R"({"com.sparefold.textSizePreference":"largest","someoneElse":[1,2]})";
  // A second `init` may only fill gaps: the logged Diff, the changed text size and the foreign key
  // stay, while hideWidgetAmounts, absent from the file just written, gets its default back.
  host.succeed({"init"});
  EXPECT_EQ(host.state().decisions.size(), 1U);
  documents::PreferencesSuite preferences = host.preferences();
  EXPECT_EQ(preferences.string(documents::PreferenceKeys::textSizePreference), "largest");
  EXPECT_TRUE(preferences.contains("someoneElse"));
  EXPECT_EQ(preferences.boolean(documents::PreferenceKeys::hideWidgetAmounts), true);
}

TEST_F(LedgerCommandsTest, LogMakesTheDiffTheWordsDescribe) {
  // One command line and the Diff it should make. Baseline and actual are in the currency's
  // smallest unit, and the environment sets the locale the amounts are read in.
  struct Case {
    std::vector<std::string> words;
    std::map<std::string, std::string> environment;
    std::int64_t baseline;
    std::int64_t actual;
    DecisionKind kind;
  };
  // The locale decides how digits are read: "1,234.50" by default and "1.234,50" in German both
  // give 123450, while 1500 under ja_JP stays 1500 because yen have no smaller unit. Without
  // `--actual` nothing was spent, so the kind is skipped, as it is for an explicit 0.
  const std::vector<Case> cases{
      {{"12.50"}, {}, 1250, 0, DecisionKind::skipped},
      {{"1,234.50", "--actual", "1000"}, {}, 123450, 100000, DecisionKind::spentLess},
      {{"1.234,50", "--actual", "0,50"}, {{"LC_ALL", "de_DE.UTF-8"}}, 123450, 50, DecisionKind::spentLess},
      {{"1500", "--actual", "0"}, {{"LC_ALL", "ja_JP.UTF-8"}}, 1500, 0, DecisionKind::skipped},
      {{"8", "--swap", "Latte=8", "--to", "Filter coffee=3.5"}, {}, 800, 350, DecisionKind::swapped},
  };
  // All cases write to the same ledger, so it grows by one Diff per round and the one just made is
  // the last in the list.
  for (const Case& each : cases) {
    std::vector<std::string> words{"--json", "--now", now, "log"};
    words.insert(words.end(), each.words.begin(), each.words.end());
    HostOutcome outcome = host.run(words, "", each.environment);
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    documents::PersistedState state = host.state();
    const Decision& made = state.decisions.back();
    EXPECT_NE(outcome.out.find(made.id()), std::string::npos);
    EXPECT_EQ(made.baselineCents().cents, each.baseline) << each.words[0];
    EXPECT_EQ(made.actualCents().cents, each.actual) << each.words[0];
    // The stored difference is checked against the two amounts: the swap from 8 to 3.5 keeps 800 -
    // 350 = 450.
    EXPECT_EQ(made.diffCents().cents, each.baseline - each.actual) << each.words[0];
    EXPECT_EQ(made.kind(), each.kind) << each.words[0];
  }
}

TEST_F(LedgerCommandsTest, LogFilesTheDiffUnderTheUsersDayWeekAndMonth) {
  // 23:30 on Sunday 15 March in Berlin is already Monday in no zone the user has; in UTC it is 22:30
  // on the Sunday. With Monday as the first weekday the Diff belongs to the week of 9 March.
  host.environment["LC_ALL"] = "de_DE.UTF-8";
  // `--at` carries no zone, so it is read as the user's local time, and the keys below have to
  // follow that local day.
  std::string id = log({"4", "--label", "Kino", "--category", "entertainment", "--note", "with Sam", "--confidence",
                        "likely", "--at", "2026-03-15T23:30"});
  documents::PersistedState state = host.state();
  const Decision& made = decision(state, id);
  EXPECT_EQ(made.dayKey().value(), "2026-03-15");
  EXPECT_EQ(made.monthKey().value(), "2026-03");
  // The first weekday comes from the German locale and changes the result: in a week starting on
  // Sunday, 15 March would open a new week instead of closing the one of 9 March.
  EXPECT_EQ(made.weekKey().firstWeekday, 2);  // Monday
  EXPECT_EQ(made.weekKey().isoWeek, 11);
  EXPECT_EQ(made.label(), "Kino");
  EXPECT_EQ(made.categoryKey(), "entertainment");
  EXPECT_EQ(made.note(), "with Sam");
  EXPECT_EQ(made.confidence(), Confidence::likely);
}

TEST_F(LedgerCommandsTest, WhatIsLoggedIsWhatTheWidgetsAndTheVoiceDocumentShow) {
  log({"12.50", "--category", "coffee"});
  log({"30", "--actual", "10"});
  documents::PreferencesSuite preferences = host.preferences();
  // Loads the ledger through the widgets' own reader, so a change to the stored format that only
  // the command line understands fails here.
  documents::WidgetLedger::Snapshot snapshot =
      documents::WidgetLedger::load(host.dataDir(), preferences, host.state().trackingStartedAt.value());
  // 12.50 was skipped entirely and 30 became 10, so the week keeps 1250 + 2000 = 3250, the same
  // $32.50 the voice document states.
  EXPECT_EQ(snapshot.currentWeek.diffCents.cents, 3250);
  EXPECT_EQ(snapshot.currentWeek.decisionCount, 2);
  EXPECT_EQ(snapshot.recentDiffs.size(), 2U);
  EXPECT_EQ(host.file("voice.json"), R"({"week":"This week you kept $32.50 with 2 Diffs.","goals":[],)"
                                     R"("weekKey":{"isoYear":2026,"isoWeek":11,"firstWeekday":1}})");
}

TEST_F(LedgerCommandsTest, BadInputIsRefusedWithOneLineNamingTheFieldAndNothingIsWritten) {
  // A real Diff id for the `--decision` case below, so that only the unknown goal can be the
  // reason for its refusal.
  std::string id = log({"5"});
  struct Case {
    std::vector<std::string> words;
    std::string message;
  };
  // Each message is the start of the expected error, beginning with the field at fault. Edges are
  // covered on purpose: an actual equal to the amount is refused like a larger one, and 29
  // February is no date in 2026, which is not a leap year.
  const std::vector<Case> cases{
      {{"log", "-5"}, "amount: \"-5\" is not an amount"},
      {{"log", "12..5"}, "amount: \"12..5\" is not an amount"},
      {{"log", "0"}, "amount: must be more than zero"},
      {{"log", "5", "--actual", "5"}, "actual: must be below the amount"},
      {{"log", "5", "--actual", "7"}, "actual: must be below the amount"},
      {{"log", "8", "--swap", "Latte=9", "--to", "Filter=3"}, "swap: the two prices"},
      {{"log", "5", "--at", "2026-02-30"}, "at: \"2026-02-30\" is not a date"},
      {{"log", "5", "--at", "2026-03-01T25:00"}, "at: \"2026-03-01T25:00\" is not a date"},
      {{"log", "5", "--confidence", "sure"}, "confidence: \"sure\" is not one of certain, likely, considering"},
      {{"delete", "no-such-id"}, "id: no Diff has the id \"no-such-id\""},
      {{"goal", "allocate", "no-such-goal", "5"}, "goal: no goal has the id or name \"no-such-goal\""},
      {{"goal", "allocate", "x", "5", "--decision", id}, "goal: no goal has the id or name \"x\""},
      {{"goal", "add", "Bike", "0"}, "target: must be more than zero"},
      {{"goal", "add", "Bike", "300", "--date", "2027-13-01"}, "date: \"2027-13-01\" is not a date"},
      {{"plan", "answer", "no-such-plan", "skipped"}, "id: no plan has the id \"no-such-plan\""},
      {{"plan", "snooze", "no-such-plan", "inOneHour"}, "id: no plan has the id \"no-such-plan\""},
      {{"plan", "add", "Shoes", "abc"}, "amount: \"abc\" is not an amount"},
      {{"plan", "add", "Shoes", "80", "--thinking", "aWhile"}, "thinking: \"aWhile\" is not one of"},
      {{"recurring", "add", "Gym", "40", "40"}, "new: must be below the previous cost"},
      {{"recurring", "add", "Gym", "40", "25", "--starts", "2026-02-29"}, "starts: \"2026-02-29\" is not a date"},
  };
  for (const Case& each : cases) {
    // Both documents are read again before each case, so a command that wrote something and then
    // failed is caught in its own round.
    std::optional<std::string> before = host.file("state.json");
    std::optional<std::string> voiceBefore = host.file("voice.json");
    std::vector<std::string> words{"--now", now};
    words.insert(words.end(), each.words.begin(), each.words.end());
    HostOutcome outcome = host.run(words);
    EXPECT_EQ(outcome.status, 1) << each.message;
    EXPECT_TRUE(outcome.err.starts_with("sparefold: " + each.message)) << outcome.err;
    // Exactly one line break means one line of error text, with no usage text or second message
    // after it.
    EXPECT_EQ(std::ranges::count(outcome.err, '\n'), 1) << outcome.err;
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(host.file("state.json"), before) << each.message;
    EXPECT_EQ(host.file("voice.json"), voiceBefore) << each.message;
  }
}

TEST_F(LedgerCommandsTest, UsageErrorsEndWithStatusTwo) {
  // These fail on the shape of the command line: an unknown command or option, a missing or
  // surplus argument, an option without its value, or `--swap` without `--to`. They end with 2,
  // whereas a well-formed command with a bad value ends with 1.
  const std::vector<std::vector<std::string>> cases{
      {"frobnicate"},           {"log"},
      {"log", "5", "6"},        {"log", "5", "--colour", "red"},
      {"log", "5", "--actual"}, {"log", "5", "--swap", "A=5"},
      {"goal", "add", "Bike"},  {"--data-dir"},
  };
  for (const auto& words : cases) {
    HostOutcome outcome = host.run(words);
    EXPECT_EQ(outcome.status, 2) << words[0];
    EXPECT_TRUE(outcome.err.starts_with("sparefold: ")) << outcome.err;
    EXPECT_EQ(std::ranges::count(outcome.err, '\n'), 1) << outcome.err;
  }
}

TEST_F(LedgerCommandsTest, EveryCommandHasHelpAndTheProgramAVersion) {
  for (std::string command :
       {"init",          "log",           "delete",  "undo",     "goal add",    "goal allocate", "goal archive",
        "goal rename",   "goal delete",   "plans",   "plan add", "plan answer", "plan snooze",   "recurring",
        "recurring add", "recurring end", "lock on", "lock off", "lock now",    "lock unlock"}) {
    std::vector<std::string> words;
    // Names such as "goal add" are two arguments on the command line, so they are split at the
    // space; the usage line must still show them joined.
    for (auto part : std::views::split(command, ' ')) words.emplace_back(part.begin(), part.end());
    words.emplace_back("--help");
    HostOutcome outcome = host.run(words);
    EXPECT_EQ(outcome.status, 0) << command;
    EXPECT_TRUE(outcome.out.starts_with("Usage: sparefold " + command)) << outcome.out;
  }
  EXPECT_TRUE(host.succeed({"--version"}).starts_with("sparefold "));
}

TEST_F(LedgerCommandsTest, DeleteMarksTheDiffDeletedAndTheWeekNoLongerCountsIt) {
  std::string kept = log({"3"});
  std::string removed = log({"20"});
  // Deletes an hour after the Diff was logged, so that the deletion time can be told apart from
  // the time of logging.
  host.succeed({"--now", "2026-03-11T11:00:00Z", "delete", removed});
  documents::PersistedState state = host.state();
  // Deleting only marks the Diff: both are still stored, and the week leaves out the marked one,
  // so $3.00 remains of $23.00.
  ASSERT_EQ(state.decisions.size(), 2U);
  EXPECT_EQ(decision(state, removed).deletedAt(), Instant::fromTime(absl::FromUnixSeconds(1773226800)));
  EXPECT_FALSE(decision(state, kept).isDeleted());
  EXPECT_EQ(host.file("voice.json"), R"({"week":"This week you kept $3.00 with 1 Diff.","goals":[],)"
                                     R"("weekKey":{"isoYear":2026,"isoWeek":11,"firstWeekday":1}})");
  // A second delete is an error and not a silent success, so the first deletion time cannot be
  // overwritten.
  HostOutcome again = host.run({"delete", removed});
  EXPECT_EQ(again.status, 1);
  EXPECT_EQ(again.err, "sparefold: id: Diff \"" + removed + "\" is deleted already\n");
}

TEST_F(LedgerCommandsTest, DeleteTakesBackWhatTheDiffCreditedAndUndoBringsBothBack) {
  std::string removed = log({"20"});
  std::string kept = log({"4"});
  std::string bike = host.idOf({"--json", "goal", "add", "Bike", "300"});
  std::string car = host.idOf({"--json", "goal", "add", "Car", "900"});
  // Bike gets 5 + 1.50 from the Diff to be deleted and 2 from the other; Car gets 3 from the
  // deleted one and 1 tied to no Diff.
  host.succeed({"goal", "allocate", bike, "5", "--decision", removed});
  host.succeed({"goal", "allocate", bike, "1.50", "--decision", removed});
  host.succeed({"goal", "allocate", car, "3", "--decision", removed});
  host.succeed({"goal", "allocate", bike, "2", "--decision", kept});
  host.succeed({"goal", "allocate", car, "1"});
  // Taken after the last allocation, so `undo` has to restore the Diff, the three removed
  // allocations and both goal totals together.
  const documents::PersistedState before = host.state();
  EXPECT_EQ(host.succeed({"--now", now, "delete", removed}),
            "Deleted " + removed + " and its $6.50 credited to Bike and $3.00 to Car\n");
  documents::PersistedState state = host.state();
  ASSERT_EQ(state.goals.size(), 2U);
  // Of Bike's 8.50 only the 2.00 from the kept Diff remains, and of Car's 4.00 only the 1.00
  // without a Diff. Two of the five allocations are left.
  EXPECT_EQ(state.goals[0].allocatedCents().cents, 200);
  EXPECT_EQ(state.goals[1].allocatedCents().cents, 100);
  ASSERT_EQ(state.allocations.size(), 2U);
  for (const Allocation& allocation : state.allocations) EXPECT_NE(allocation.decisionId(), removed);
  host.succeed({"--now", now, "undo"});
  EXPECT_EQ(host.state(), before);
  // A Diff that credited nothing says nothing of credits.
  EXPECT_EQ(host.succeed({"--now", now, "delete", log({"1"})}).find("credited"), std::string::npos);
}

TEST_F(LedgerCommandsTest, DeleteChangesOnlyWhenTheDiffWasDeleted) {
  // Instant counts seconds from the start of 2001 in UTC: 1773223200 - 978307200 = 794916000.
  const Instant at{794916000};  // now
  const Instant dayBefore = at + -86400;
  // Most of these values could not come from a plain `log`, so a delete that rebuilt the Diff from
  // a few fields instead of copying it would lose some of them.
  const Decision::Stored everyField{
      .id = "d1",
      .occurredAt = dayBefore,
      .dayKey = DayKey::parse("2026-03-10").value(),
      .weekKey = {.isoYear = 2026, .isoWeek = 11, .firstWeekday = 2},
      .monthKey = MonthKey::parse("2026-03").value(),
      .kind = DecisionKind::reducedRecurring,
      .label = "Gym",
      .categoryKey = "health",
      .baselineCents = Money{5000},
      .actualCents = Money{3000},
      .diffCents = Money{2000},
      .baselineSource = BaselineSource::alternativeOption,
      .actualSource = ActualSource::recurringRule,
      .confidence = Confidence::considering,
      .note = "cheaper plan",
      .options = {{.role = DecisionOptionRole::considered, .label = "full", .amountCents = Money{5000}},
                  {.role = DecisionOptionRole::chosen, .label = "basic", .amountCents = Money{3000}}},
      .recurringRuleId = "gym-rule"};
  // Replaces the ledger `init` made. Decision::restoring takes the fields as they are, including
  // the id "d1" that the command below names.
  host.writeFile("state.json", json::encode(documents::PersistedState{.decisions = {Decision::restoring(everyField)},
                                                                      .trackingStartedAt = dayBefore})
                                   .value());
  host.succeed({"--now", now, "delete", "d1"});
  Decision::Stored expected = everyField;
  // The expected Diff is the original with this one field set, so any other difference fails the
  // comparison.
  expected.deletedAt = at;
  EXPECT_EQ(decision(host.state(), "d1").stored(), expected);
}

TEST_F(LedgerCommandsTest, UndoPutsBackTheDocumentBeforeTheLastChangeOnce) {
  log({"3"});
  // Undo has to bring back the file's exact text, not just an equal ledger, so the raw contents
  // are kept.
  std::optional<std::string> before = host.file("state.json");
  std::optional<std::string> voiceBefore = host.file("voice.json");
  log({"20"});
  host.succeed({"--now", now, "undo"});
  EXPECT_EQ(host.file("state.json"), before);
  EXPECT_EQ(host.file("voice.json"), voiceBefore);
  // The first `log` also changed the ledger, yet a second undo is refused: only the latest change
  // can be taken back.
  HostOutcome again = host.run({"undo"});
  EXPECT_EQ(again.status, 1);
  EXPECT_EQ(again.err, "sparefold: undo: there is no change to undo\n");
}

TEST_F(LedgerCommandsTest, CommandsOtherThanInitRefuseAFolderThatDoesNotExist) {
  // SetUp has already run `init`, so the folder is removed again. The last check makes sure the
  // refused command did not create it on the way.
  std::filesystem::remove_all(host.dataDir());
  HostOutcome outcome = host.run({"log", "5"});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_TRUE(outcome.err.starts_with("sparefold: data folder: ")) << outcome.err;
  EXPECT_FALSE(std::filesystem::exists(host.dataDir()));
}

}  // namespace
}  // namespace sparefold::testing
