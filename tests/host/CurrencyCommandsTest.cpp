/*
 * Drives the currency command through a host process and checks what it prints and what it leaves
 * in the data folder. The fixture logs a small dollar ledger through the commands themselves and
 * keeps the ids, so that after a change each record can be looked up as converted, dropped or left
 * alone. Successful changes are read back from the state, currency and voice documents, while
 * refusals and dry runs are checked by comparing the whole folder before and after. The tests at
 * the edge of the 64-bit range write a yen ledger straight to disk instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>

#include "HostProcess.h"
#include "sparefold/json/Writer.h"
#include "sparefold/platform/RegularFile.h"

namespace sparefold::testing {
namespace {

const std::string now = "2026-03-11T10:00:00Z";

// Keyed by file name, so two snapshots compare equal whatever order the directory is listed in. An
// entry that cannot be read still gets a key, so its appearing or vanishing shows up as a
// difference. Subfolders are not descended into.
std::map<std::string, std::string> folderContents(const std::filesystem::path& folder) {
  std::map<std::string, std::string> contents;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    contents[entry.path().filename().string()] = platform::readRegularFile(entry.path()).value_or("<unreadable>");
  }
  return contents;
}

// The pointer leads into the given vector and is null when no record has the id. Keep the state in
// a local variable while using it; a pointer into the vector of a temporary state would dangle.
template <class Record>
const Record* withId(const std::vector<Record>& records, std::string_view id) {
  auto found = std::ranges::find_if(records, [&](const Record& record) { return record.id() == id; });
  return found == records.end() ? nullptr : &*found;
}

// A ledger in dollars with the records a change to yen rounds, drops or leaves alone.
class CurrencyCommandsTest : public ::testing::Test {
 protected:
  // Each amount picks one outcome in yen: 2.50 rounds to 3 and 1.49 to 1, 0.40 falls to nothing,
  // 0.50 rounds up to 1, and 300 stays 300. The 0.40 credit to Bike shows that a credit can be
  // dropped while its goal stays. The order matters, since a credit needs the id of a goal that
  // exists.
  void SetUp() override {
    run({"init"});
    coffee = id({"log", "2.50", "--actual", "1.49"});
    tiny = id({"goal", "add", "Tiny", "0.40"});
    tinyCredit = id({"goal", "allocate", tiny, "0.40", "--banked"});
    bike = id({"goal", "add", "Bike", "300"});
    smallCredit = id({"goal", "allocate", bike, "0.40", "--banked"});
    keptCredit = id({"goal", "allocate", bike, "0.50", "--banked"});
    gym = id({"recurring", "add", "Gym", "10", "9.80", "--starts", "2026-04-01"});
  }

  // The fixed clock goes in front of the command words. This goes through succeed, so a command
  // expected to fail has to call host.run itself.
  std::string run(std::vector<std::string> words) const {
    words.insert(words.begin(), {"--now", now});
    return host.succeed(words);
  }
  std::string id(std::vector<std::string> words) const {
    words.insert(words.begin(), {"--json", "--now", now});
    return host.idOf(words);
  }

  HostProcess host;
  std::string coffee, tiny, tinyCredit, bike, smallCredit, keptCredit, gym;
};

TEST_F(CurrencyCommandsTest, ToYenEveryAmountKeepsItsFaceValueAndWhatFallsBelowOneYenIsDroppedAndReported) {
  // Taken before the change, to be compared with the backup copy below.
  std::optional<std::string> inDollars = host.file("state.json");
  // The code is typed in lower case here, yet currency.json ends up with JPY.
  std::string out = run({"currency", "set", "jpy", "--yes"});
  for (const std::string& line :
       std::vector<std::string>{"USD (2 digits) to JPY (0 digits)", "goal \"Tiny\" dropped", "credit " + tinyCredit,
                                "credit " + smallCredit, "recurring rule \"Gym\" kept in the old amounts"}) {
    EXPECT_NE(out.find(line), std::string::npos) << line << " in " << out;
  }
  // 0.50 dollars becomes 1 yen, so this credit survives and must not be listed among the dropped
  // ones.
  EXPECT_EQ(out.find("credit " + keptCredit), std::string::npos) << out;

  documents::PersistedState state = host.state();
  const Decision* decision = withId(state.decisions, coffee);
  ASSERT_NE(decision, nullptr);
  EXPECT_EQ(decision->baselineCents(), Money{3});
  EXPECT_EQ(decision->actualCents(), Money{1});
  // The difference is converted on its own: 101 cents are 1.01 and round to 1. Subtracting the
  // rounded amounts would give 3 - 1 = 2.
  EXPECT_EQ(decision->diffCents(), Money{1});
  EXPECT_EQ(withId(state.goals, tiny), nullptr);
  ASSERT_NE(withId(state.goals, bike), nullptr);
  EXPECT_EQ(withId(state.goals, bike)->targetCents(), Money{300});
  EXPECT_EQ(withId(state.allocations, tinyCredit), nullptr);
  EXPECT_EQ(withId(state.allocations, smallCredit), nullptr);
  ASSERT_NE(withId(state.allocations, keptCredit), nullptr);
  EXPECT_EQ(withId(state.allocations, keptCredit)->amountCents(), Money{1});
  ASSERT_NE(withId(state.recurringRules, gym), nullptr);
  // The rule's 10 dollars were stored as 1000 cents and the number is left untouched, as the
  // output line about the old amounts announces.
  EXPECT_EQ(withId(state.recurringRules, gym)->previousCents(), Money{1000});
  EXPECT_EQ(host.file("currency.json"), R"({"code":"JPY"})");
  // The document before the change is kept whole.
  EXPECT_EQ(host.file("state.json.before-currency-change"), inDollars);
}

TEST_F(CurrencyCommandsTest, UndoTakesBackTheCurrencyWithTheAmounts) {
  std::optional<std::string> inDollars = host.file("state.json");
  // The printed week and the voice document are derived from both the amounts and the currency, so
  // they would expose an undo that restored only one of the two.
  std::string week = run({"week"});
  std::string voice = host.file("voice.json").value();
  run({"currency", "set", "JPY", "--yes"});
  run({"undo"});
  EXPECT_EQ(host.file("state.json"), inDollars);
  EXPECT_EQ(host.file("currency.json"), std::nullopt);  // none before the change
  EXPECT_EQ(run({"week"}), week);
  EXPECT_EQ(host.file("voice.json"), voice);

  // From one set currency to another, undo puts back the one set before.
  run({"currency", "set", "EUR", "--yes"});
  // Captured after the change to euros, because the next undo has to return here and not to the
  // dollars before it.
  std::string inEuros = run({"week"});
  run({"currency", "set", "JPY", "--yes"});
  run({"undo"});
  EXPECT_EQ(host.file("currency.json"), R"({"code":"EUR"})");
  EXPECT_EQ(run({"week"}), inEuros);
}

TEST_F(CurrencyCommandsTest, BackFromYenMultipliesEveryAmountAndDropsNothing) {
  run({"currency", "set", "JPY", "--yes"});
  // The yen state is the reference for the count: the two dropped credits are already gone, and
  // multiplying by a hundred cannot push another below one unit.
  documents::PersistedState inYen = host.state();
  std::string out = run({"currency", "set", "usd", "--yes"});
  EXPECT_NE(out.find("JPY (0 digits) to USD (2 digits)"), std::string::npos) << out;
  documents::PersistedState inDollars = host.state();
  EXPECT_EQ(inDollars.allocations.size(), inYen.allocations.size());
  // The cents rounded away earlier do not return: 2.50 became 3 yen, and 3 * 100 is 300, not 250.
  EXPECT_EQ(withId(inDollars.decisions, coffee)->baselineCents(), Money{300});
  EXPECT_EQ(withId(inDollars.goals, bike)->targetCents(), Money{30000});
  // The rule kept its 1000 on the way to yen but is multiplied on the way back, giving 1000 * 100
  // = 100000.
  EXPECT_EQ(withId(inDollars.recurringRules, gym)->previousCents(), Money{100000});
  EXPECT_EQ(host.file("currency.json"), R"({"code":"USD"})");
}

TEST_F(CurrencyCommandsTest, AfterTheChangeAmountsAreTypedAndShownInTheLedgersCurrency) {
  run({"currency", "set", "JPY", "--yes"});
  // 1500 - 900 leaves the 600 looked for below; the comma is read as a thousands separator.
  std::string logged = run({"log", "1,500", "--actual", "900"});
  EXPECT_NE(logged.find("kept ¥600"), std::string::npos) << logged;
  EXPECT_EQ(host.state().decisions.back().baselineCents(), Money{1500}) << "yen have no minor unit";
  std::string week = run({"week"});
  EXPECT_NE(week.find("¥600"), std::string::npos) << week;
  EXPECT_EQ(week.find('$'), std::string::npos) << week;
}

TEST_F(CurrencyCommandsTest, TheVoiceSentencesSpeakTheNewCurrencyRightAfterTheChange) {
  run({"currency", "set", "JPY", "--yes"});
  // Read with no command in between, so the currency change itself must have rewritten the
  // sentences. ¥1 is the coffee's converted difference and ¥300 the target of Bike.
  const std::string voice = host.file("voice.json").value();
  EXPECT_NE(voice.find("This week you kept ¥1 with 1 Diff."), std::string::npos) << voice;
  EXPECT_NE(voice.find("of ¥300 saved"), std::string::npos) << voice;
  EXPECT_EQ(voice.find('$'), std::string::npos) << voice;
}

TEST_F(CurrencyCommandsTest, ADryRunARefusalOrABadInputWritesNothing) {
  struct Case {
    std::vector<std::string> words;
    int status;
    std::string message;  // in the error, or in the output of a dry run
  };
  // Status 0 is the dry run, 1 a refusal and 2 a wrong call that gets the usage line. The second
  // case has neither --yes nor a terminal to confirm on.
  const std::vector<Case> cases{
      {{"currency", "set", "JPY", "--dry-run"}, 0, "goal \"Tiny\" dropped"},
      {{"currency", "set", "JPY"}, 1, "not changed (confirm on a terminal, or add --yes)"},
      {{"currency", "set", "yen", "--yes"}, 1, "CODE: \"yen\" is not an ISO 4217 currency code"},
      {{"currency", "set", "JPY", "--from", "U$D", "--yes"}, 1, "--from: \"U$D\" is not an ISO 4217 currency code"},
      {{"currency", "set"}, 2, "usage: sparefold currency set"},
  };
  // One snapshot serves all the cases, since none of them may change the folder.
  std::map<std::string, std::string> before = folderContents(host.dataDir());
  for (const Case& each : cases) {
    std::vector<std::string> words{"--now", now};
    words.insert(words.end(), each.words.begin(), each.words.end());
    HostOutcome outcome = host.run(words);
    EXPECT_EQ(outcome.status, each.status) << each.message;
    // Both streams are joined because the dry run reports on standard output and the others on
    // standard error.
    EXPECT_NE((outcome.out + outcome.err).find(each.message), std::string::npos) << outcome.out << outcome.err;
    EXPECT_EQ(folderContents(host.dataDir()), before) << each.message;
  }
}

TEST_F(CurrencyCommandsTest, ADamagedCurrencyDocumentIsRefusedRatherThanGuessed) {
  // The file is valid JSON, but its code is a number where a string belongs. The snapshot follows
  // this write, so it includes the damaged file, which must also stay as it is.
  host.writeFile("currency.json", R"({"code":7})");
  std::map<std::string, std::string> before = folderContents(host.dataDir());
  HostOutcome outcome = host.run({"--now", now, "currency", "set", "JPY", "--yes"});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err, "sparefold: currency.json: cannot be read; nothing was written\n");
  EXPECT_EQ(folderContents(host.dataDir()), before);
}

// The largest amount in yen that a change to dollars can still multiply by a hundred.
constexpr std::int64_t limit = std::numeric_limits<std::int64_t>::max() / 100;

// A ledger in yen: a swap whose chosen option, a goal whose weekly step and a credit to it hold the
// given amounts, everything else small.
documents::PersistedState yenLedger(std::int64_t optionCents, std::int64_t stepCents, std::int64_t creditCents) {
  // Instants count seconds from 1 January 2001 UTC, not from the Unix epoch. The day, week and
  // month keys below are written out by hand and have to name this same moment.
  const Instant at{794917800};  // 2026-03-11 11:30 in Berlin
  // The chosen option need not equal actualCents, so one field can take an extreme value while the
  // baseline, actual and difference stay small and consistent (5000 - 3000 = 2000).
  return documents::PersistedState{
      .decisions = {Decision::restoring(
          {.id = "d1",
           .occurredAt = at,
           .dayKey = DayKey::parse("2026-03-11").value(),
           .weekKey = {.isoYear = 2026, .isoWeek = 11, .firstWeekday = 2},
           .monthKey = MonthKey::parse("2026-03").value(),
           .kind = DecisionKind::swapped,
           .baselineCents = Money{5000},
           .actualCents = Money{3000},
           .diffCents = Money{2000},
           .baselineSource = BaselineSource::alternativeOption,
           .options = {{.role = DecisionOptionRole::considered, .amountCents = Money{5000}},
                       {.role = DecisionOptionRole::chosen, .amountCents = Money{optionCents}}}})},
      .goals = {Goal::restoring({.id = "g1",
                                 .name = "Bike",
                                 .targetCents = Money{90000},
                                 .allocatedCents = Money{2000},
                                 .weeklyPlan = WeeklyPlan{.stepCents = Money{stepCents}, .startedAt = at}})},
      .allocations = {Allocation::restoring(
          {.id = "a1", .decisionId = "d1", .goalId = "g1", .amountCents = Money{creditCents}})},
      .trackingStartedAt = at,
  };
}

// All or nothing: one amount that dollars cannot hold keeps the whole ledger in yen, and the refusal
// names it. A dry run refuses alike, since the change it shows could not be made.
TEST(CurrencyChangeBeyondTheRange, IsRefusedWithOneLineNamingTheAmountAndWritesNothing) {
  struct Case {
    documents::PersistedState ledger;
    std::string named;
  };
  // Each ledger breaks the limit in a single place, so the refusal can only name that one. The
  // second goes past it on the negative side, and options[1] is the chosen option, counted from
  // zero.
  const Case cases[] = {
      {yenLedger(limit + 1, 100, 2000), "Diff \"d1\" holds options[1].amountCents 92233720368547759"},
      {yenLedger(3000, -limit - 1, 2000), "goal \"g1\" holds weeklyPlan.stepCents -92233720368547759"},
      {yenLedger(3000, 100, std::numeric_limits<std::int64_t>::max()),
       "credit \"a1\" holds amountCents 9223372036854775807"},
  };
  HostProcess host;
  host.succeed({"--now", now, "init"});
  host.writeFile("currency.json", R"({"code":"JPY"})");
  for (const Case& each : cases) {
    host.writeFile("state.json", json::encode(each.ledger).value());
    // Taken again for every case, after its ledger is written, since state.json differs from case
    // to case.
    const std::map<std::string, std::string> before = folderContents(host.dataDir());
    const std::optional<std::string> preferences = platform::readRegularFile(host.preferencesFile());
    for (const char* mode : {"--yes", "--dry-run"}) {
      HostOutcome outcome = host.run({"--now", now, "currency", "set", "USD", mode});
      EXPECT_EQ(outcome.status, 1) << each.named << " " << mode;
      // The dry run prints no preview either: standard output stays empty and the refusal goes to
      // standard error.
      EXPECT_EQ(outcome.out, "") << mode;
      EXPECT_EQ(outcome.err,
                "sparefold: CODE: " + each.named + ", too large for the minor unit of USD; nothing was changed\n")
          << mode;
      EXPECT_EQ(folderContents(host.dataDir()), before) << each.named << " " << mode;
      EXPECT_EQ(platform::readRegularFile(host.preferencesFile()), preferences) << each.named << " " << mode;
    }
  }
}

TEST(CurrencyChangeBeyondTheRange, AmountsAtTheLimitConvertExactly) {
  HostProcess host;
  host.succeed({"--now", now, "init"});
  host.writeFile("currency.json", R"({"code":"JPY"})");
  // All three fields sit at the limit at once, the step on the negative side, so a bound that is
  // one too strict in any of them would refuse the change.
  host.writeFile("state.json", json::encode(yenLedger(limit, -limit, limit)).value());
  host.succeed({"--now", now, "currency", "set", "USD", "--yes"});
  documents::PersistedState state = host.state();
  // The size is asserted first because the next line indexes into the vector.
  ASSERT_EQ(state.decisions.size(), 1U);
  EXPECT_EQ(state.decisions[0].options()[1].amountCents, Money{9223372036854775800});
  ASSERT_EQ(state.goals.size(), 1U);
  EXPECT_EQ(state.goals[0].weeklyPlan()->stepCents, Money{-9223372036854775800});
  ASSERT_EQ(state.allocations.size(), 1U);
  EXPECT_EQ(state.allocations[0].amountCents(), Money{9223372036854775800});
  EXPECT_EQ(host.file("currency.json"), R"({"code":"USD"})");
}

}  // namespace
}  // namespace sparefold::testing
