/*
 * Runs the command line program on a fresh ledger and checks what recurring rules, repeating plans
 * and the passcode lock leave in its files. A test moves time forward by giving successive runs
 * later --now values, and what one run stores is there for the next. Elapsed periods and
 * occurrences are stored when a command that writes happens to run, which is why many tests issue
 * an unrelated log just to bring the ledger up to date. Results are read back as decoded state, or
 * as raw file contents where a command must write nothing.
 */
#include <gtest/gtest.h>
#include <sodium.h>

#include "HostProcess.h"
#include "sparefold/documents/WidgetLedger.h"
#include "sparefold/documents/preferences/PreferenceKeys.h"
#include "sparefold/json/Writer.h"
#include "sparefold/recurrence/Recurrence.h"

namespace sparefold::testing {
namespace {

// The ledger is created at a fixed moment, no later than the dates used in the tests, so the
// number of elapsed periods can be worked out by hand.
class RecurringCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override { host.succeed({"--now", "2025-03-01T09:00:00Z", "init"}); }

  HostProcess host;
};

// Keeps the stored order and does not filter out deleted Diffs, so one comparison checks ids,
// order and number together.
std::vector<std::string> idsOf(const documents::PersistedState& state) {
  std::vector<std::string> ids;
  ids.reserve(state.decisions.size());
  for (const Decision& decision : state.decisions) ids.push_back(decision.id());
  return ids;
}

// A weekly period that starts on 1 March ends on the 8th and the next on the 15th, and each Diff
// is dated on its period's end. Adding the rule on the 15th therefore stores two of the three
// periods at once, numbered #0 and #1 after the rule's id.
TEST_F(RecurringCommandsTest, ElapsedPeriodsBecomeDiffsOnEveryCommandOnceEach) {
  std::string rule = host.idOf({"--now", "2025-03-15T09:00:00Z", "recurring", "add", "Gym", "40", "25", "--every",
                                "weekly", "--periods", "3", "--starts", "2025-03-01", "--category", "health"});
  documents::PersistedState state = host.state();
  EXPECT_EQ(idsOf(state), (std::vector<std::string>{rule + "#0", rule + "#1"}));
  EXPECT_EQ(state.decisions[0].dayKey().value(), "2025-03-08");
  EXPECT_EQ(state.decisions[1].kind(), DecisionKind::reducedRecurring);
  // 40 less 25 is 15.00, held as 1500 cents.
  EXPECT_EQ(state.decisions[1].diffCents().cents, 1500);
  EXPECT_EQ(state.decisions[1].categoryKey(), "health");
  ASSERT_EQ(state.recurringRules.size(), 1U);
  EXPECT_EQ(state.recurringRules[0].status(), RecurringRuleStatus::active);
  // Equals the day of the newest stored Diff, #1; one period is still to come, so the rule is
  // active.
  EXPECT_EQ(state.recurringRules[0].lastMaterialisedKey()->value(), "2025-03-15");

  // A period's Diff that the user deleted stays deleted; the last period arrives with the next command.
  host.succeed({"--now", "2025-03-16T09:00:00Z", "delete", rule + "#0"});
  host.succeed({"--now", "2025-03-22T09:00:00Z", "log", "1", "--label", "anything"});
  state = host.state();
  // Two earlier Diffs, the third period's and the logged one make four. The deleted one stays in
  // the list with a mark, and #0 is not made a second time.
  EXPECT_EQ(idsOf(state).size(), 4U);
  EXPECT_TRUE(state.decisions[0].isDeleted());
  EXPECT_EQ(state.decisions[2].id(), rule + "#2");  // brought up to date before the command's own Diff
  // Storing the third of three periods ends the rule without any end command.
  EXPECT_EQ(state.recurringRules[0].status(), RecurringRuleStatus::ended);
}

// Ending a rule first stores the periods that have elapsed, counting one that finishes on that
// very day, and then stops it. Later runs must add nothing more for it, while other rules carry
// on.
TEST_F(RecurringCommandsTest, EndingARuleKeepsTheElapsedPeriodsTodaysIncludedAndMakesNoMore) {
  std::string rule = host.idOf({"--now", "2025-03-01T09:00:00Z", "recurring", "add", "Gym", "40", "25", "--every",
                                "weekly", "--periods", "5", "--starts", "2025-03-01"});
  // With no options the rule is monthly, runs for twelve periods and starts on the day of the
  // command; the listing test below shows these defaults.
  std::string other = host.idOf({"--now", "2025-03-01T09:00:00Z", "recurring", "add", "Phone", "30", "20"});
  // 15 March, a period's last day, with nothing run since the rule was added.
  EXPECT_EQ(host.succeed({"--now", "2025-03-15T20:00:00Z", "recurring", "end", rule}),
            "Ended recurring Diff " + rule + " after 2 of 5 periods\n");
  // By 30 April the weekly rule would have run through all five periods had it not been ended. The
  // monthly rule has completed one, on 1 April, so this run adds that Diff and its own.
  host.succeed({"--now", "2025-04-30T09:00:00Z", "log", "1"});
  documents::PersistedState state = host.state();
  // The logged Diff's id is generated, so it is taken from the state; the comparison still fixes
  // its place as the last of four.
  EXPECT_EQ(idsOf(state), (std::vector<std::string>{rule + "#0", rule + "#1", other + "#0", state.decisions[3].id()}));
  EXPECT_EQ(state.recurringRules[0].status(), RecurringRuleStatus::ended);
  EXPECT_EQ(state.recurringRules[0].maxPeriods(), 5) << "the rule keeps what it was made with";
  EXPECT_EQ(state.recurringRules[1].status(), RecurringRuleStatus::active);

  struct Refusal {
    std::string id;
    std::string err;
  };
  for (const Refusal& each : std::vector<Refusal>{
           {rule, "sparefold: id: recurring Diff \"" + rule + "\" has ended already\n"},
           {"gone", "sparefold: id: no recurring Diff has the id \"gone\"\n"},
       }) {
    HostOutcome refused = host.run({"--now", "2025-04-30T09:00:00Z", "recurring", "end", each.id});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, each.err);
  }

  // Undone, the rule is active again and the next change brings its periods up to date.
  host.succeed({"--now", "2025-04-30T09:00:00Z", "recurring", "end", other});
  host.succeed({"--now", "2025-04-30T09:00:00Z", "undo"});
  host.succeed({"--now", "2025-05-02T09:00:00Z", "log", "1"});
  state = host.state();
  EXPECT_EQ(state.recurringRules[1].status(), RecurringRuleStatus::active);
  // By 2 May the monthly periods ending on 1 April and 1 May have both elapsed, hence two. The id
  // is wrapped in an optional to compare with what recurringRuleId yields.
  EXPECT_EQ(std::ranges::count(state.decisions, std::optional(other), &Decision::recurringRuleId), 2);
}

// The listing counts periods up to --now even if they are not stored yet: on 22 March Gym already
// reads 3 of 3 and ended, while the state file keeps its exact contents.
TEST_F(RecurringCommandsTest, RecurringListsEveryRuleWithHowFarItHasRunBroughtUpToNow) {
  EXPECT_EQ(host.succeed({"recurring"}), "No recurring Diffs\n");
  std::string gym = host.idOf({"--now", "2025-03-01T09:00:00Z", "recurring", "add", "Gym", "40", "25", "--every",
                               "weekly", "--periods", "3", "--starts", "2025-03-01"});
  std::string phone = host.idOf({"--now", "2025-03-01T09:00:00Z", "recurring", "add", "Phone", "30", "20"});
  // This is before Phone's first month is over, so its row shows 0 of 12 and a blank Last Diff
  // column.
  host.succeed({"--now", "2025-03-09T09:00:00Z", "recurring", "end", phone});
  std::optional<std::string> before = host.file("state.json");
  EXPECT_EQ(host.succeed({"--now", "2025-03-22T09:00:00Z", "recurring"}),
            "Recurring Diff    Kept  Every    Periods  Status  Since       Last Diff   Id\n"
            "Gym             $15.00  weekly    3 of 3  ended   2025-03-01  2025-03-22  " +
                gym +
                "\n"
                "Phone           $10.00  monthly  0 of 12  ended   2025-03-01              " +
                phone + "\n");
  EXPECT_EQ(host.file("state.json"), before) << "listing writes nothing";
  host.succeed({"--now", "2025-03-22T09:00:00Z", "log", "1"});
  // Once a writing command has run at the same moment, the stored rules and the listed ones must
  // agree, so the expected text is encoded from the state.
  EXPECT_EQ(host.succeed({"--json", "--now", "2025-03-22T09:00:00Z", "recurring"}),
            R"({"recurringRules":)" + json::encode(host.state().recurringRules).value() + "}\n");
}

// A report works out elapsed periods for itself and shows them under the ids they will be stored
// with, so a user can pass such an id to a later command.
TEST_F(RecurringCommandsTest, ReportsShowElapsedPeriodsUnderTheirLastingIdsWithoutWritingThem) {
  std::string rule = host.idOf({"--now", "2025-03-15T09:00:00Z", "recurring", "add", "Gym", "40", "25", "--every",
                                "weekly", "--periods", "3", "--starts", "2025-03-01"});
  std::optional<std::string> before = host.file("state.json");
  std::string week = host.succeed({"--json", "--now", "2025-03-22T10:00:00Z", "week"});
  EXPECT_NE(week.find("\"" + rule + "#2\""), std::string::npos) << week;
  EXPECT_EQ(host.file("state.json"), before);
  // Period #2 is not in the file yet, so the delete has to bring the ledger up to date before it
  // looks up the id.
  host.succeed({"--now", "2025-03-22T10:05:00Z", "delete", rule + "#2"});
  EXPECT_TRUE(host.state().decisions.back().isDeleted()) << "the id the report showed is the one written";
}

// A plan with a recurrence serves as a template. Its occurrence is a separate plan whose id is the
// template's id, an @ and the local date and time, and the latest such key is remembered per
// template.
TEST_F(RecurringCommandsTest, ARecurringPlanMakesEachOccurrenceOnceAndRemembersTheLastInTheGeneratedKeys) {
  // 540 minutes after midnight is 09:00, the time seen in the occurrence keys.
  auto recurrence = Recurrence::make(Recurrence::PresetDraft{
      .preset = RecurrencePreset::daily, .startDate = *DayKey::parse("2025-03-01"), .timeOfDayMinutes = 540});
  ASSERT_TRUE(recurrence.has_value());
  // Written straight to the state file so that the test chooses the template's id and gives it a
  // window of 7200 seconds, two hours.
  documents::PersistedState seeded{
      .plans = {Plan{.id = "lunch",
                     .label = "Lunch out",
                     .plannedCents = Money{1500},
                     .checkInAt = Instant{762512400},
                     .expiresAt = Instant{762512400 + 7200},
                     .recurrence = *recurrence}},
      .trackingStartedAt = Instant{762512400},
  };
  host.writeFile("state.json", json::encode(seeded).value());
  host.succeed({"--now", "2025-03-11T10:00:00Z", "log", "1"});
  // Half an hour later the same occurrence is still the latest, so nothing may be added: the
  // template and one occurrence make two plans.
  host.succeed({"--now", "2025-03-11T10:30:00Z", "log", "1"});
  documents::PersistedState state = host.state();
  ASSERT_EQ(state.plans.size(), 2U);
  // This refers into state.plans, so it must not be used once state is assigned again below.
  const Plan& occurrence = state.plans[1];
  EXPECT_EQ(occurrence.id, "lunch@2025-03-11T09:00");
  EXPECT_EQ(occurrence.templateId, "lunch");
  EXPECT_EQ(occurrence.occurrenceKey, "2025-03-11T09:00");
  EXPECT_EQ(occurrence.expiresAt - occurrence.checkInAt, 7200);
  EXPECT_EQ(state.lastGeneratedKeys, (std::map<std::string, std::string, std::less<>>{{"lunch", "2025-03-11T09:00"}}));
  // Loaded as of a minute after the check-in time, when the occurrence is waiting for an answer.
  // The template must not be counted as waiting too.
  documents::WidgetLedger::Snapshot snapshot =
      documents::WidgetLedger::load(host.dataDir(), host.preferences(), occurrence.checkInAt + 60);
  ASSERT_EQ(snapshot.waitingPlans.size(), 1U);
  EXPECT_EQ(snapshot.waitingPlans[0].id, occurrence.id);

  host.succeed({"--now", "2025-03-13T10:00:00Z", "log", "1"});  // the 12th is not made up for
  state = host.state();
  ASSERT_EQ(state.plans.size(), 3U);
  EXPECT_EQ(state.plans[2].id, "lunch@2025-03-13T09:00");
  EXPECT_EQ(state.lastGeneratedKeys.at("lunch"), "2025-03-13T09:00");
}

// The time given with --check-in becomes the time of day of the occurrences. 11:45 UTC is 12:45 in
// Berlin, so the second run makes Tuesday's; Saturday's run makes just the latest weekday's,
// passing over Wednesday and Thursday.
TEST_F(RecurringCommandsTest, APlanMadeToRepeatAsksAboutEachOccurrenceAtItsTimeOfDay) {
  // Made on Tuesday 11 March 2025 at 11:00 in Berlin, first asked about at 12:30 that day.
  std::string lunch = host.idOf({"--now", "2025-03-11T10:00:00Z", "plan", "add", "Lunch out", "15", "--check-in",
                                 "2025-03-11T12:30", "--every", "weekdays"});
  EXPECT_EQ(host.state().plans.size(), 1U);  // the first occurrence has not come yet
  host.succeed({"--now", "2025-03-11T11:45:00Z", "log", "1"});
  host.succeed({"--now", "2025-03-15T10:00:00Z", "log", "1"});  // a Saturday: still Friday's
  documents::PersistedState state = host.state();
  ASSERT_EQ(state.plans.size(), 3U);
  EXPECT_EQ(state.plans[1].id, lunch + "@2025-03-11T12:30");
  EXPECT_EQ(state.plans[2].id, lunch + "@2025-03-14T12:30");
  EXPECT_EQ(state.lastGeneratedKeys.at(lunch), "2025-03-14T12:30");
  HostOutcome refused = host.run({"plan", "answer", lunch, "skipped"});
  EXPECT_EQ(refused.err, "sparefold: id: plan \"" + lunch + "\" repeats; its occurrences are answered\n");
  host.succeed({"--now", "2025-03-15T10:00:00Z", "plan", "answer", state.plans[2].id, "skipped"});
  // Skipping a plan of 15 keeps the whole amount, 1500 cents.
  EXPECT_EQ(host.state().decisions.back().diffCents().cents, 1500);
}

class LockCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override { host.succeed({"init"}); }

  // Loads the ledger afresh on each call from the data folder and preferences, so it shows what
  // the last lock command left for the widget.
  bool hidden() { return documents::WidgetLedger::load(host.dataDir(), host.preferences()).isHidden; }

  HostProcess host;
};

// Turning the lock on reads the passcode twice from standard input and writes no file if the
// entries differ. The rest follows one passcode through locking, a wrong and a right unlock, and
// turning the lock off.
TEST_F(LockCommandsTest, TheLockKeepsOnlyAnArgon2idHashAndDrivesTheWidgetsKeys) {
  HostOutcome mismatch = host.run({"lock", "on"}, "2468\n1357\n");
  EXPECT_EQ(mismatch.err, "sparefold: passcode: the two entries differ\n");
  EXPECT_FALSE(host.file("lock.json").has_value());

  host.succeed({"lock", "on"}, "2468\n2468\n");
  std::string lockFile = host.file("lock.json").value();
  EXPECT_EQ(lockFile.find("2468"), std::string::npos);
  const std::string prefix = R"({"lockEnabled":true,"hashBase64":")";
  ASSERT_TRUE(lockFile.starts_with(prefix)) << lockFile;
  // Takes the text between the prefix and the last 2 characters, the closing quote and brace. This
  // relies on the hash being the final field with no line break after it.
  std::string base64 = lockFile.substr(prefix.size(), lockFile.size() - prefix.size() - 2);
  // Four base64 characters give at most three bytes, so a buffer as long as the text has room
  // enough.
  std::vector<unsigned char> hash(base64.size());
  std::size_t length = 0;
  // As no end pointer is passed, decoding also fails if characters are left over; length receives
  // the number of bytes written.
  ASSERT_EQ(sodium_base642bin(hash.data(), hash.size(), base64.c_str(), base64.size(), nullptr, &length, nullptr,
                              sodium_base64_VARIANT_ORIGINAL),
            0);
  std::string decoded(reinterpret_cast<const char*>(hash.data()), length);
  EXPECT_TRUE(decoded.starts_with("$argon2id$")) << decoded;
  // The check needs a zero-terminated hash, hence c_str(); 4 is the passcode's length without its
  // line break.
  EXPECT_EQ(crypto_pwhash_str_verify(decoded.c_str(), "2468", 4), 0);
  EXPECT_EQ(host.preferences().boolean(documents::PreferenceKeys::lockEnabled), true);
  // Turning the lock on hides nothing by itself; that takes lock now.
  EXPECT_FALSE(hidden());

  host.succeed({"lock", "now"});
  EXPECT_TRUE(hidden());
  HostOutcome wrong = host.run({"lock", "unlock"}, "1111\n");
  EXPECT_EQ(wrong.err, "sparefold: passcode: is not the lock's passcode\n");
  EXPECT_TRUE(hidden());
  host.succeed({"lock", "unlock"}, "2468\n");
  EXPECT_FALSE(hidden());
  // Locking and unlocking leave this file as it was, so the hidden state is kept elsewhere.
  EXPECT_EQ(host.file("lock.json"), lockFile);

  // Refused because the lock is already on. The old passcode still turns it off afterwards, which
  // shows that the refused entry did not replace it.
  HostOutcome twice = host.run({"lock", "on"}, "1\n1\n");
  EXPECT_EQ(twice.status, 1);
  host.succeed({"lock", "off"}, "2468\n");
  // Turning the lock off drops the hash together with the flag.
  EXPECT_EQ(host.file("lock.json"), R"({"lockEnabled":false})");
  EXPECT_EQ(host.preferences().boolean(documents::PreferenceKeys::lockEnabled), false);
  EXPECT_EQ(host.run({"lock", "now"}).err, "sparefold: lock: is off\n");
}

}  // namespace
}  // namespace sparefold::testing
